#include "platform/remote_config.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/engine/runtime.h"

namespace marble::engine {

bool ConfigValue::BooleanValue() const {
  std::string lower = StringValue;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  static constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
  return std::find(kTrue.begin(), kTrue.end(), lower) != kTrue.end();
}

RemoteConfig& RemoteConfig::Current() { return Engine::Current().Service<RemoteConfig>(); }

ConfigValue RemoteConfig::GetValue(std::string_view key) const {
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return {it->second};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second};
  return {};
}

void RemoteConfig::SetDefault(std::string_view key, std::string text) {
  std::lock_guard lock(mutex_);
  defaults_.insert_or_assign(std::string(key), std::move(text));
}

void RemoteConfig::SetActive(std::string_view key, std::string text) {
  std::lock_guard lock(mutex_);
  active_.insert_or_assign(std::string(key), std::move(text));
}

}  // namespace marble::engine
