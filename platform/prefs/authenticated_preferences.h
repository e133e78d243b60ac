#pragma once
// The tamper-resistant wrapper. Each value is kept in the plain store as text "<integer>:<mac>",
// where the MAC (keyed with the install's secret) covers the key as well as the value, so a value
// edited by hand or copied from another key fails its check and reads as absent.

#include "platform/prefs.h"
#include "platform/prefs/mac_key.h"

namespace marble::engine::prefs {

class AuthenticatedPreferences final : public SecurePreferences {
 public:
  AuthenticatedPreferences(PreferenceStore& store, const MacKey& key) : store_(store), key_(key) {}

  void SetInt(std::string_view key, std::int32_t value) override;
  std::int32_t GetInt(std::string_view key, std::int32_t fallback) override;
  bool GetBool(std::string_view key, bool fallback) override;
  bool HasKey(std::string_view key) override;
  void Save() override { store_.Save(); }

  // The plain store's key under which a value of this wrapper is kept.
  static std::string StoredKey(std::string_view key);

 private:
  std::optional<std::int32_t> Read(std::string_view key);
  std::string Mac(std::string_view storedKey, std::string_view value) const;

  PreferenceStore& store_;
  MacKey key_;
};

}  // namespace marble::engine::prefs
