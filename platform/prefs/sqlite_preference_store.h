#pragma once
// The plain preference store on SQLite: one row per key, integers or text, each write its own
// transaction made durable (write-ahead log, synchronous FULL) before the call returns.

#include <memory>

#include "platform/prefs.h"
#include "platform/prefs/sqlite_database.h"

namespace marble::engine::prefs {

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  explicit SqlitePreferenceStore(const std::filesystem::path& file);

  using PreferenceStore::GetInt;
  std::optional<std::int32_t> GetInt(std::string_view key) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  std::optional<std::string> GetString(std::string_view key) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void Save() override {}

 private:
  Database database_;
  Statement select_;
  Statement upsert_;
  Statement delete_;
};

}  // namespace marble::engine::prefs
