#pragma once
// Remote configuration as the game sees it: values by key, each read as the last activated
// fetched value, else the registered default, else the empty text. A platform service of the
// running engine, so no value outlives its run. The headless runner sets active values directly
// (`remote KEY TEXT`).

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace marble::engine {

// A value as the game reads it.
struct ConfigValue {
  std::string StringValue;
  // True for "1", "true", "t", "yes", "y" and "on" in any case; false otherwise.
  bool BooleanValue() const;
};

class RemoteConfig {
 public:
  static RemoteConfig& Current();

  // May be called from any thread.
  ConfigValue GetValue(std::string_view key) const;
  void SetDefault(std::string_view key, std::string text);
  // Makes a value active at once, as if fetched and activated earlier.
  void SetActive(std::string_view key, std::string text);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> defaults_, active_;
};

}  // namespace marble::engine
