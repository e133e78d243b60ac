/*
 * Provides the player's stores without any files: a map serves as the plain store, and the same
 * authenticating wrapper used for folders sits on top of it. The wrapper's key is drawn at random
 * for each instance, so secure values verify only within the instance that wrote them.
 */
#include "platform/prefs/memory_preferences.h"

#include <map>
#include <variant>

#include "platform/prefs/authenticated_preferences.h"

namespace marble::engine::prefs {

namespace {

class MemoryStore final : public PreferenceStore {
 public:
  std::optional<std::int32_t> GetInt(std::string_view key) override {
    auto it = values_.find(key);
    // A value of the other type reads as absent, though HasKey still reports the key.
    if (it == values_.end() || !std::holds_alternative<std::int32_t>(it->second)) return std::nullopt;
    return std::get<std::int32_t>(it->second);
  }
  void SetInt(std::string_view key, std::int32_t value) override { values_.insert_or_assign(std::string(key), value); }
  std::optional<std::string> GetString(std::string_view key) override {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    return std::get<std::string>(it->second);
  }
  void SetString(std::string_view key, std::string_view value) override {
    values_.insert_or_assign(std::string(key), std::string(value));
  }
  bool HasKey(std::string_view key) override { return values_.find(key) != values_.end(); }
  void DeleteKey(std::string_view key) override {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  }
  void Save() override {}

 private:
  // The transparent std::less<> lets find take a string_view without building a std::string for
  // each lookup.
  std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>> values_;
};

MacKey RandomKey() {
  // This path never loads a key file, so it has to start libsodium itself before generating a key.
  if (sodium_init() < 0) throw PreferenceError("preference key: the cryptography library cannot start");
  MacKey key;
  crypto_auth_keygen(key.data());
  return key;
}

class MemoryPreferences final : public PlayerPreferences {
 public:
  MemoryPreferences() : secure_(store_, RandomKey()) {}
  PreferenceStore& plain() override { return store_; }
  SecurePreferences& secure() override { return secure_; }

 private:
  // Declared before secure_, which keeps a reference to it: members are destroyed in reverse
  // order, so the store outlives its wrapper.
  MemoryStore store_;
  AuthenticatedPreferences secure_;
};

}  // namespace

std::unique_ptr<PlayerPreferences> MakeMemoryPreferences() { return std::make_unique<MemoryPreferences>(); }

}  // namespace marble::engine::prefs
