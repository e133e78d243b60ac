/*
 * Turns a remote text into yes, no or no answer, and Start acts on it once: the first two are
 * stored and applied to the scene object, while the third returns before either is touched.
 */
#include "ads/app_open_manager.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/game_data.h"
#include "platform/remote_config.h"

namespace marble {

// The text is matched whole and without trimming, so "TRUE" gives true, but "true" with a space
// before it gives no value.
std::optional<bool> ParseRemoteBool(std::string_view text) {
  std::string lower(text);
  // tolower accepts only values in the range of unsigned char, and a plain char can be negative,
  // hence the parameter type.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::array<std::string_view, 6> kTrue{"1", "true", "t", "yes", "y", "on"};
  static constexpr std::array<std::string_view, 7> kFalse{"0", "false", "f", "no", "n", "off", ""};
  if (std::find(kTrue.begin(), kTrue.end(), lower) != kTrue.end()) return true;
  if (std::find(kFalse.begin(), kFalse.end(), lower) != kFalse.end()) return false;
  return std::nullopt;
}

void AppOpenManager::Reflect(Reflector<AppOpenManager>& r) { r.field("appOpen", &AppOpenManager::appOpen); }

void AppOpenManager::Start() {
  const std::string text = engine::RemoteConfig::Current().GetValue("IsAppOpen").StringValue;
  const std::optional<bool> on = ParseRemoteBool(text);
  if (!on) {
    Debug::LogError("remote value \"IsAppOpen\" is not a boolean: \"" + text + "\"; the app-open ad keeps its scene state");
    return;
  }
  GameData::IsAppOpenAds = *on;
  if (appOpen) appOpen->SetActive(GameData::IsAppOpenAds);
}

MARBLE_COMPONENT(AppOpenManager)

}  // namespace marble
