#include "platform/prefs/sqlite_preference_store.h"

#include <limits>

namespace marble::engine::prefs {

namespace {

// Runs before any statement is prepared, so the table exists for them.
Database& Prepare(Database& database) {
  database.Execute("PRAGMA journal_mode=WAL");
  database.Execute("PRAGMA synchronous=FULL");
  database.Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT");
  return database;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& file)
    : database_(file),
      select_(Prepare(database_).handle(), "SELECT value FROM preferences WHERE key = ?1"),
      upsert_(database_.handle(),
              "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2"),
      delete_(database_.handle(), "DELETE FROM preferences WHERE key = ?1") {}

std::optional<std::int32_t> SqlitePreferenceStore::GetInt(std::string_view key) {
  select_.Bind(key);
  std::optional<std::int32_t> value;
  if (select_.Step() && select_.ColumnType(0) == SQLITE_INTEGER) {
    const std::int64_t stored = select_.ColumnInt(0);
    if (stored >= std::numeric_limits<std::int32_t>::min() && stored <= std::numeric_limits<std::int32_t>::max())
      value = static_cast<std::int32_t>(stored);
  }
  select_.Reset();
  return value;
}

std::optional<std::string> SqlitePreferenceStore::GetString(std::string_view key) {
  select_.Bind(key);
  std::optional<std::string> value;
  if (select_.Step() && select_.ColumnType(0) == SQLITE_TEXT) value = select_.ColumnText(0);
  select_.Reset();
  return value;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) {
  select_.Bind(key);
  const bool found = select_.Step();
  select_.Reset();
  return found;
}

void SqlitePreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  upsert_.Bind(key).BindInt(2, value).Run();
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  upsert_.Bind(key).BindText(2, value).Run();
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) { delete_.Bind(key).Run(); }

}  // namespace marble::engine::prefs
