/*
 * Keeps integers in the plain store as text with an HMAC-SHA-256 tag, and hands back only those
 * whose tag still matches. Writing tags the stored key together with the decimal text and joins
 * text and tag with a colon; reading recomputes the tag from the text found and compares. Both
 * directions share the same key and tag helpers, so changing either one turns existing values into
 * fallbacks.
 */
#include "platform/prefs/authenticated_preferences.h"

#include <charconv>
#include <string>

#include "platform/engine/debug.h"

namespace marble::engine::prefs {

namespace {

// Changing this text invalidates every stored value, so it names the encoding's version.
constexpr std::string_view kDomain = "marble-prefs-v1";

}  // namespace

std::string AuthenticatedPreferences::StoredKey(std::string_view key) { return "secure/" + std::string(key); }

std::string AuthenticatedPreferences::Mac(std::string_view storedKey, std::string_view value) const {
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, key_.data(), key_.size());
  const unsigned char separator = 0;
  // A zero byte closes each part, so the boundaries count: "ab" then "c" and "a" then "bc" would
  // otherwise both be hashed as "abc".
  auto add = [&](std::string_view part) {
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(part.data()), part.size());
    crypto_auth_hmacsha256_update(&state, &separator, 1);
  };
  add(kDomain);
  add(storedKey);
  add(value);
  unsigned char mac[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256_final(&state, mac);
  // Two hex digits for each MAC byte, plus the terminating zero that sodium_bin2hex writes.
  char hex[sizeof mac * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, mac, sizeof mac);
  return hex;
}

void AuthenticatedPreferences::SetInt(std::string_view key, std::int32_t value) {
  const std::string storedKey = StoredKey(key);
  const std::string text = std::to_string(value);
  store_.SetString(storedKey, text + ":" + Mac(storedKey, text));
}

std::optional<std::int32_t> AuthenticatedPreferences::Read(std::string_view key) {
  const std::string storedKey = StoredKey(key);
  const std::optional<std::string> stored = store_.GetString(storedKey);
  if (!stored) {
    // GetString is empty both for a missing key and for a value of another type; HasKey tells them
    // apart, so a key never written is not logged as an error.
    if (store_.HasKey(storedKey))
      Debug::LogError("stored value '" + std::string(key) + "' is not in the expected form; the default is used");
    return std::nullopt;
  }
  const std::size_t colon = stored->find(':');
  const std::string_view text = std::string_view(*stored).substr(0, colon);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: "12x" parses as 12 but stops before the x. A number
  // beyond 32 bits sets the error instead.
  const bool parsed = colon != std::string::npos && error == std::errc() && end == text.data() + text.size();
  // The comparison of two MACs must not reveal how much of them matched.
  const std::string expected = Mac(storedKey, text);
  const std::string_view given = std::string_view(*stored).substr(colon == std::string::npos ? 0 : colon + 1);
  // Lengths are compared first because sodium_memcmp reads expected.size() bytes from both sides.
  const bool authentic = parsed && given.size() == expected.size() &&
                         sodium_memcmp(given.data(), expected.data(), expected.size()) == 0;
  if (!authentic) {
    Debug::LogError("stored value '" + std::string(key) + "' failed its integrity check; the default is used");
    return std::nullopt;
  }
  return value;
}

std::int32_t AuthenticatedPreferences::GetInt(std::string_view key, std::int32_t fallback) {
  return Read(key).value_or(fallback);
}

bool AuthenticatedPreferences::GetBool(std::string_view key, bool fallback) {
  const std::optional<std::int32_t> value = Read(key);
  // Just 1 counts as true; an authentic 2 gives false, not the fallback.
  return value ? *value == 1 : fallback;
}

bool AuthenticatedPreferences::HasKey(std::string_view key) { return store_.HasKey(StoredKey(key)); }

}  // namespace marble::engine::prefs
