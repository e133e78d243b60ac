#pragma once
// Stored values under the game's key scheme: short key + "_" + child + "_" + application
// identifier, through the tamper-resistant preference wrapper; and the network question.

#include <cstdint>
#include <string>
#include <string_view>

namespace marble {

struct UtilGame {
  // The full storage key; the application identifier is read anew on every call.
  static std::string FullKey(std::string_view key, std::string_view child);

  // Stores the value and saves the store at once.
  static void SetDataInt(std::string_view key, std::int32_t value, std::string_view child);
  static std::int32_t GetDataInt(std::string_view key, std::int32_t defualt, std::string_view child);
  static bool GetDataBool(std::string_view key, bool defualt, std::string_view child);
  // The same stored boolean as GetDataBool(key, adefualt, "none").
  static bool GetBool(std::string_view key, bool adefualt);

  // True while the platform reports the internet reachable (carrier or local network).
  static bool IsConnectionNetwork();
};

}  // namespace marble
