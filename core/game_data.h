#pragma once
// Every stored setting and progress value as a named property with its fixed key and default, so
// that nothing else in the game spells a storage key. Reads go to the store every time.
//
//   GameData::HighestQuizText = GameData::HighestQuizText + 1;
//   if (GameData::Vibrate) ...

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace marble {

class StoredInt {
 public:
  constexpr StoredInt(const char* key, std::int32_t defaultValue) : key_(key), default_(defaultValue) {}
  // A value kept within [least, most]: one stored outside (a damaged or edited store) reads as the
  // nearest bound, and a write outside is kept at it, each with an error line.
  constexpr StoredInt(const char* key, std::int32_t defaultValue, std::int32_t least, std::int32_t most)
      : key_(key), default_(defaultValue), least_(least), most_(most) {}
  operator std::int32_t() const;
  StoredInt& operator=(std::int32_t value);
  StoredInt& operator=(const StoredInt& other) { return *this = static_cast<std::int32_t>(other); }
  std::string_view key() const { return key_; }

 private:
  std::int32_t Bounded(std::int32_t value, const char* what) const;

  const char* key_;
  std::int32_t default_;
  std::int32_t least_ = INT32_MIN;
  std::int32_t most_ = INT32_MAX;
};

// Kept as 1 (true) and 0 (false); any stored number other than 1 reads as false.
class StoredBool {
 public:
  constexpr StoredBool(const char* key, bool defaultValue, std::function<void()>* onChanged = nullptr)
      : key_(key), default_(defaultValue), onChanged_(onChanged) {}
  operator bool() const;
  StoredBool& operator=(bool value);
  StoredBool& operator=(const StoredBool& other) { return *this = static_cast<bool>(other); }
  std::string_view key() const { return key_; }

 private:
  const char* key_;
  bool default_;
  std::function<void()>* onChanged_;
};

struct GameData {
  // Far beyond any real progress, and far enough below INT32_MAX that "level + 1" never overflows.
  static constexpr std::int32_t kLevelLimit = 1'000'000;

  static StoredInt HighestQuiz;      // 0-based template index being played
  static StoredInt HighestQuizText;  // level number shown to the player, 1-based
  static StoredBool Music;
  static StoredBool Sound;
  static StoredBool Vibrate;
  static StoredInt TimeHintHand;    // idle seconds before the pointing hand shows
  static StoredInt TimeInterAds;    // interstitial capping limit, seconds
  static StoredInt TestRewardAds6;  // which level numbers get a free hint
  static StoredBool IsAppOpenAds;
  static StoredInt Language;  // 0 English, 1 Vietnamese, 2 Spanish, 3 Russian, 4 France

  // Invoked after every write of Music, when set.
  static std::function<void()> OnMusicChanged;

  // Half the width and half the height of the main camera's view, in world units; the last
  // result stays in `screenSize`.
  static engine::Vec2 ScreenSize();
  static inline engine::Vec2 screenSize;

  // The short keys of all stored values, with "KEY_NEWVERSION" (read once at start).
  static const std::vector<std::string_view>& ShortKeys();
};

}  // namespace marble
