/*
 * Builds one full storage key per value and passes every read and write through the secure
 * preference store, so readers and writers must agree on both key and child.
 */
#include "core/util_game.h"

#include "platform/engine.h"
#include "platform/prefs.h"

namespace marble {

// "KEY_NEWVERSION" with child "none" gives "KEY_NEWVERSION_none_" followed by the identifier.
// Changing this layout would leave values already stored under the old keys unfound.
std::string UtilGame::FullKey(std::string_view key, std::string_view child) {
  std::string full(key);
  full += '_';
  full += child;
  full += '_';
  full += Application::identifier();
  return full;
}

void UtilGame::SetDataInt(std::string_view key, std::int32_t value, std::string_view child) {
  SecurePreferences& store = PlayerPrefs::Secure();
  store.SetInt(FullKey(key, child), value);
  store.Save();
}

std::int32_t UtilGame::GetDataInt(std::string_view key, std::int32_t defualt, std::string_view child) {
  return PlayerPrefs::Secure().GetInt(FullKey(key, child), defualt);
}

bool UtilGame::GetDataBool(std::string_view key, bool defualt, std::string_view child) {
  return PlayerPrefs::Secure().GetBool(FullKey(key, child), defualt);
}

bool UtilGame::GetBool(std::string_view key, bool adefualt) { return GetDataBool(key, adefualt, "none"); }

bool UtilGame::IsConnectionNetwork() {
  return Application::internetReachability() != NetworkReachability::NotReachable;
}

}  // namespace marble
