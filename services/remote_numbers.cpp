/*
 * Turns the text of a remote value into a 32-bit whole number, or into nothing. ReadRemoteInt
 * looks the text up and leaves the judging to ParseRemoteInt, logging a refusal only when there
 * was some text.
 */
#include "services/remote_numbers.h"

#include <charconv>
#include <string>

#include "platform/engine.h"
#include "platform/remote_config.h"

namespace marble {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

std::optional<std::int32_t> ParseRemoteInt(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);  // from_chars takes '-' only
  // Without the second test "+-5" would lose its plus and be read as -5. A lone "+" is empty by
  // now.
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops without an error at the first character it can't use: "1e3" gives 1 with the
  // end at 'e'.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int32_t> ReadRemoteInt(std::string_view key) {
  const std::string text = engine::RemoteConfig::Current().GetValue(key).StringValue;
  std::optional<std::int32_t> value = ParseRemoteInt(text);
  if (!value && !text.empty())
    Debug::LogError("remote value \"" + std::string(key) + "\" is not a whole number: \"" + text + "\"; the stored value stays");
  return value;
}

}  // namespace marble
