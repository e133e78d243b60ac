#pragma once
// A small RAII layer over one SQLite connection and its prepared statements, used by the
// preference store. Every failure becomes a PreferenceError naming the file and SQLite's message.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs.h"

namespace marble::engine::prefs {

// The file exists but is not a healthy database; the caller may move it aside.
class CorruptDatabase : public PreferenceError {
 public:
  using PreferenceError::PreferenceError;
};

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Resets the statement and binds the key (parameter 1) for the next run.
  Statement& Bind(std::string_view key);
  // Ends a run early, releasing what it holds of the database.
  void Reset() { sqlite3_reset(statement_); }
  Statement& BindInt(int index, std::int64_t value);
  Statement& BindText(int index, std::string_view value);
  bool Step();  // true while a row is available
  void Run();   // steps once for a statement that returns no rows

  int ColumnType(int column) const { return sqlite3_column_type(statement_, column); }
  std::int64_t ColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }
  std::string ColumnText(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

class Database {
 public:
  // Opens (creating when absent) the file through the named SQLite file layer (empty: the
  // default); throws PreferenceError when it cannot be opened or does not read as a healthy database.
  explicit Database(const std::filesystem::path& file, const std::string& vfs = {});
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Execute(std::string_view sql);
  sqlite3* handle() const { return db_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  // Throws CorruptDatabase unless the file reads as a healthy database; an index that only
  // disagrees with its table is rebuilt instead, with an error line.
  void CheckHealth();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
};

[[noreturn]] void ThrowSqliteError(sqlite3* db, std::string_view what);

}  // namespace marble::engine::prefs
