#include "platform/prefs/sqlite_preference_store.h"

#include <limits>

#include "platform/engine/debug.h"

namespace marble::engine::prefs {

namespace {

// A file whose 'preferences' is not our table (another program's database, an older layout, a
// view in its place) would fail every start at the first statement; it counts as damaged, so the
// caller moves it aside and starts fresh.
void RequireOurTable(Database& database) {
  Statement kind(database.handle(), "SELECT type FROM sqlite_schema WHERE name = 'preferences'");
  if (!kind.Step()) return;  // a new file: the table is made below
  const std::string type = kind.ColumnText(0);
  kind.Reset();
  const std::string where = "preference store '" + database.file().string() + "'";
  if (type != "table") throw CorruptDatabase(where + ": 'preferences' is a " + type + ", not a table");
  bool keyIsPrimary = false, hasValue = false;
  int primaryColumns = 0;
  Statement columns(database.handle(), "SELECT name, pk FROM pragma_table_info('preferences')");
  while (columns.Step()) {
    const std::string name = columns.ColumnText(0);
    const bool primary = columns.ColumnInt(1) != 0;
    primaryColumns += primary ? 1 : 0;
    if (name == "key") keyIsPrimary = primary;
    if (name == "value") hasValue = true;
  }
  if (!keyIsPrimary || !hasValue || primaryColumns != 1)
    throw CorruptDatabase(where + ": its 'preferences' table has another layout (expected a primary 'key' and a 'value')");
}

// Runs before any statement is prepared, so the table exists for them.
Database& Prepare(Database& database, StoreDurability durability) {
  RequireOurTable(database);
  const bool durable = durability == StoreDurability::Durable;
  // Before the journal mode, whose switch is itself a write. NORMAL: a commit goes into the
  // write-ahead log without a sync, and the flusher's checkpoints sync it.
  database.Execute(durable ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=OFF");
  // A throwaway store is this run's alone (its folder is locked for the run besides), so it takes
  // SQLite's lock once instead of at every statement.
  if (!durable) database.Execute("PRAGMA locking_mode=EXCLUSIVE");
  database.Execute("PRAGMA journal_mode=WAL");
  // Only the flusher checkpoints, on its own thread.
  if (durable) database.Execute("PRAGMA wal_autocheckpoint=0");
  database.Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT");
  if (durable) database.Execute(kFlushMarksTable);
  return database;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& file, StoreDurability durability,
                                             FlushSettings flush)
    : database_(file, flush.vfs),
      select_(Prepare(database_, durability).handle(), "SELECT value FROM preferences WHERE key = ?1"),
      upsert_(database_.handle(),
              "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2"),
      delete_(database_.handle(), "DELETE FROM preferences WHERE key = ?1") {
  if (durability == StoreDurability::Durable) flusher_ = std::make_unique<WalFlusher>(file, std::move(flush));
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (!flusher_) return;
  flusher_->Close();
  LogFlushFailure();
}

void SqlitePreferenceStore::Wrote() {
  if (!flusher_) return;
  flusher_->Wrote();
  LogFlushFailure();
}

void SqlitePreferenceStore::LogFlushFailure() {
  if (std::optional<std::string> failure = flusher_->TakeFailure()) Debug::LogError(*failure);
}

bool SqlitePreferenceStore::Flush() {
  if (!flusher_) return true;
  const bool flushed = flusher_->Flush();
  LogFlushFailure();
  return flushed;
}

void SqlitePreferenceStore::FlushSoon() {
  if (flusher_) flusher_->FlushSoon();
}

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
  Wrote();
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  upsert_.Bind(key).BindText(2, value).Run();
  Wrote();
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  delete_.Bind(key).Run();
  Wrote();
}

}  // namespace marble::engine::prefs
