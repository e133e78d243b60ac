/*
 * Keeps each setting as an object holding only its key, default and limits; the value itself is
 * fetched through UtilGame on every read and handed back on every write. StoredInt passes both
 * ways through Bounded, so a number outside its range is neither returned nor stored. StoredBool
 * can call a listener after a write.
 */
#include "core/game_data.h"

#include "core/util_game.h"
#include <string>

#include "platform/engine.h"

namespace marble {

namespace {
constexpr std::string_view kChild = "none";
}

// Reading does not repair the store: with HighestQuiz stored as -3, each read logs the error and
// gives 0 until the key is written again. Settings declared without limits span the whole int32
// range and pass unchanged.
std::int32_t StoredInt::Bounded(std::int32_t value, const char* what) const {
  if (value >= least_ && value <= most_) return value;
  const std::int32_t kept = value < least_ ? least_ : most_;
  engine::Debug::LogError(std::string(what) + " '" + key_ + "' is " + std::to_string(value) + ", outside " +
                          std::to_string(least_) + ".." + std::to_string(most_) + "; " + std::to_string(kept) +
                          " is used instead");
  return kept;
}

StoredInt::operator std::int32_t() const {
  return Bounded(UtilGame::GetDataInt(key_, default_, kChild), "the stored value");
}

StoredInt& StoredInt::operator=(std::int32_t value) {
  UtilGame::SetDataInt(key_, Bounded(value, "the new value of"), kChild);
  return *this;
}

StoredBool::operator bool() const { return UtilGame::GetDataInt(key_, default_ ? 1 : 0, kChild) == 1; }

StoredBool& StoredBool::operator=(bool value) {
  UtilGame::SetDataInt(key_, value ? 1 : 0, kChild);
  // The pointer leads to the std::function itself, so a listener assigned long after Music was
  // built is still found here.
  if (onChanged_ && *onChanged_) (*onChanged_)();
  return *this;
}

std::function<void()> GameData::OnMusicChanged;

StoredInt GameData::HighestQuiz{"HighestQuiz", 0, 0, kLevelLimit};
StoredInt GameData::HighestQuizText{"HighestQuizText", 0, 0, kLevelLimit};
StoredBool GameData::Music{"Music", true, &GameData::OnMusicChanged};
StoredBool GameData::Sound{"Sound", true};
StoredBool GameData::Vibrate{"Vibrate", true};
StoredInt GameData::TimeHintHand{"TimeHintHand", 0};
StoredInt GameData::TimeInterAds{"TimeInterAds", 0};
StoredInt GameData::TestRewardAds6{"TestRewardAds6", 0};
StoredBool GameData::IsAppOpenAds{"AppOpen", true};
StoredInt GameData::Language{"KEY_LANGUAGE", 0};

engine::Vec2 GameData::ScreenSize() {
  screenSize = {0, 0};
  const engine::Camera& camera = *engine::Ref<engine::Camera>(engine::Camera::main());
  const float width = static_cast<float>(engine::Screen::width()), height = static_cast<float>(engine::Screen::height());
  const engine::Vec3 origin = camera.ScreenToWorldPoint({0, 0, 0});
  // Halved distance between corner points, so the size stays positive under a rotated camera: a
  // view 10 units wide gives x = 5.
  screenSize.x = engine::Distance(origin, camera.ScreenToWorldPoint({width, 0, 0})) / 2;
  screenSize.y = engine::Distance(origin, camera.ScreenToWorldPoint({0, height, 0})) / 2;
  return screenSize;
}

// A new setting must be added here by hand, or its key is missing from the list.
const std::vector<std::string_view>& GameData::ShortKeys() {
  static const std::vector<std::string_view> keys = {
      HighestQuiz.key(),    HighestQuizText.key(), Music.key(),          Sound.key(),
      Vibrate.key(),        TimeHintHand.key(),    TimeInterAds.key(),   TestRewardAds6.key(),
      IsAppOpenAds.key(),   Language.key(),        "KEY_NEWVERSION"};
  return keys;
}

}  // namespace marble
