#pragma once
// The stored language index (GameData::Language): 0 English, 1 Vietnamese, 2 Spanish, 3 Russian,
// 4 French, and the localization package's names for them. Only Russian uses the Russian fonts.

#include <array>
#include <cstdint>

#include "platform/engine.h"

namespace marble {

inline constexpr std::array<const char*, 5> kLanguageNames{"English", "Vietnamese", "Spanish", "Russian", "France"};
inline constexpr std::int32_t kRussian = 3;

inline bool IsLanguageIndex(std::int32_t index) {
  return index >= 0 && index < static_cast<std::int32_t>(kLanguageNames.size());
}

// Shows the object of `index` and hides the others; an index outside the list leaves them all as
// they are.
template <std::size_t N>
void ShowOnlyTheOneOf(const std::array<Ref<GameObject>, N>& objects, std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(N)) return;
  for (std::size_t i = 0; i < N; ++i) objects[i]->SetActive(static_cast<std::int32_t>(i) == index);
}

}  // namespace marble
