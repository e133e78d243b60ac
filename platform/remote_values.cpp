/*
 * Keeps one process-wide table of text values by key, which lasts until Clear or program exit.
 */
#include "platform/remote_values.h"

#include <map>

namespace marble::engine {

namespace {
// Built on first use, so static initializers elsewhere may call it. std::less<> lets find take a
// string_view without making a string.
std::map<std::string, std::string, std::less<>>& Table() {
  static std::map<std::string, std::string, std::less<>> table;
  return table;
}
}  // namespace

void RemoteValues::Set(std::string_view key, std::string_view text) { Table()[std::string(key)] = std::string(text); }

std::optional<std::string> RemoteValues::Get(std::string_view key) {
  auto it = Table().find(key);
  if (it == Table().end()) return std::nullopt;
  return it->second;
}

void RemoteValues::Clear() { Table().clear(); }

}  // namespace marble::engine
