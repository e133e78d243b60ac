#pragma once
// The values the remote configuration service currently hands out, as text by key. On desktop
// and in the headless runner they are set locally (the runner's `remote KEY TEXT`).

#include <optional>
#include <string>
#include <string_view>

namespace marble::engine {

struct RemoteValues {
  static void Set(std::string_view key, std::string_view text);
  static std::optional<std::string> Get(std::string_view key);
  static void Clear();
};

}  // namespace marble::engine
