#pragma once
// The preference store: integers (and text) by key in an embedded SQLite database in the player's
// data folder, every write its own committed transaction; and the tamper-resistant wrapper through which
// the game keeps its progress and settings, which authenticates each value with a keyed MAC.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/durability.h"
#include "platform/engine/service.h"

namespace marble::engine {

// The plain store. Reads always go to the database, so they see the last write.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual std::optional<std::int32_t> GetInt(std::string_view key) = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual std::optional<std::string> GetString(std::string_view key) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  // Every write is committed when it returns, so it outlives the game being killed, and is put
  // on disk soon after; Save is kept for callers that ask for it.
  virtual void Save() = 0;
  // Asks for the writes so far to reach the disk now rather than soon (the app is going away).
  virtual void FlushSoon() {}

  std::int32_t GetInt(std::string_view key, std::int32_t fallback) { return GetInt(key).value_or(fallback); }
};

// Raised when the store cannot be used at all (the folder cannot be written, the disk is full).
class PreferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The tamper-resistant wrapper: plain integers and booleans in, authenticated values underneath.
// A value that fails its check reads as absent (so the caller's default applies) and logs an error.
class SecurePreferences {
 public:
  virtual ~SecurePreferences() = default;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback) = 0;
  // True exactly when the stored integer is 1; the fallback while the key is absent.
  virtual bool GetBool(std::string_view key, bool fallback) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void Save() = 0;
};

// Where the player's data lives: the override when given, else $MARBLE_DATA_DIR, else
// $XDG_DATA_HOME (or ~/.local/share) followed by the application identifier.
std::filesystem::path PlayerDataFolder(const std::string& applicationIdentifier,
                                       const std::optional<std::filesystem::path>& override = std::nullopt);

// The stores of one player data folder: the database, the MAC key and the wrapper over them.
// A database that cannot be opened or is corrupt is moved aside with a clear error and a fresh
// one is created; the key is made once per install, in a file only the player can read.
class PlayerPreferences {
 public:
  static std::unique_ptr<PlayerPreferences> Open(const std::filesystem::path& folder,
                                                 StoreDurability durability = StoreDurability::Durable);
  virtual ~PlayerPreferences() = default;
  virtual PreferenceStore& plain() = 0;
  virtual SecurePreferences& secure() = 0;
};

// The stores the running engine's game uses: the player's folder, installed by the front end (or
// a test); until then stores in memory that are gone with the engine.
class PlayerPrefs : public PlatformService<PlayerPreferences> {
 public:
  PlayerPrefs();
  // The running engine's stores.
  static PreferenceStore& Plain();
  static SecurePreferences& Secure();
};

}  // namespace marble::engine
