#pragma once
// The level templates in play order and their question rows in the same order: the position in
// both lists is the template index.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace marble {

// One question in five languages, as shown in the question label.
struct Quest {
  static void Reflect(Reflector<Quest>& r);
  std::int32_t Id = 0;  // the row's number in the source spreadsheet
  std::string vietnamese;
  std::string english;
  std::string es;
  std::string ru;
  std::string fr;
};

struct DataLevel {
  static void Reflect(Reflector<DataLevel>& r);
  std::vector<Asset<Prefab>> entitys;
};

struct DataQuest {
  static void Reflect(Reflector<DataQuest>& r);
  static constexpr bool kChangedInMemory = true;  // rows refreshed from the question sheet
  std::vector<Quest> quests;
};

}  // namespace marble
