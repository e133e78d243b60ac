#pragma once
// The plain preference store on SQLite: one row per key, integers or text, each write its own
// transaction made durable (write-ahead log, synchronous FULL) before the call returns, unless
// the store is a throwaway one.

#include <memory>

#include "platform/prefs.h"
#include "platform/prefs/sqlite_database.h"

namespace marble::engine::prefs {

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // A throwaway store skips waiting for the disk (synchronous OFF); each write is still its own
  // transaction, so what the run reads back is what it wrote.
  explicit SqlitePreferenceStore(const std::filesystem::path& file, StoreDurability durability = StoreDurability::Durable);

  using PreferenceStore::GetInt;
  std::optional<std::int32_t> GetInt(std::string_view key) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  std::optional<std::string> GetString(std::string_view key) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void Save() override {}

  // Whether a write returns only once it is on disk (SQLite's synchronous level is FULL).
  bool WaitsForDisk();

 private:
  Database database_;
  Statement select_;
  Statement upsert_;
  Statement delete_;
};

}  // namespace marble::engine::prefs
