#include "platform/prefs/sqlite_database.h"

namespace marble::engine::prefs {

void ThrowSqliteError(sqlite3* db, std::string_view what) {
  const char* file = db != nullptr ? sqlite3_db_filename(db, "main") : nullptr;
  std::string message = "preference store";
  if (file != nullptr && *file != '\0') message += std::string(" '") + file + "'";
  message += ": ";
  message += what;
  message += ": ";
  message += db != nullptr ? sqlite3_errmsg(db) : "out of memory";
  throw PreferenceError(message);
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement_,
                         nullptr) != SQLITE_OK)
    ThrowSqliteError(db, "cannot prepare a statement");
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::Bind(std::string_view key) {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  return BindText(1, key);
}

Statement& Statement::BindInt(int index, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) ThrowSqliteError(db_, "cannot bind a value");
  return *this;
}

Statement& Statement::BindText(int index, std::string_view value) {
  if (sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK)
    ThrowSqliteError(db_, "cannot bind a value");
  return *this;
}

bool Statement::Step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  sqlite3_reset(statement_);
  ThrowSqliteError(db_, "cannot read or write");
}

void Statement::Run() {
  while (Step()) {
  }
  Reset();
}

std::string Statement::ColumnText(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  const int size = sqlite3_column_bytes(statement_, column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                         : std::string();
}

Database::Database(const std::filesystem::path& file) : file_(file) {
  const int result = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (result != SQLITE_OK) {
    std::string message = "preference store '" + file.string() + "': cannot open: " +
                          (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory");
    sqlite3_close(db_);
    db_ = nullptr;
    throw PreferenceError(message);
  }
  sqlite3_busy_timeout(db_, 2000);
  // A file that is not a database only shows it on the first read; quick_check finds damaged
  // pages as well.
  sqlite3_stmt* check = nullptr;
  int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (code == SQLITE_OK) code = sqlite3_step(check);
  const bool healthy = code == SQLITE_ROW && std::string_view(reinterpret_cast<const char*>(
                                                 sqlite3_column_text(check, 0))) == "ok";
  const std::string message = "preference store '" + file.string() + "': " +
                              (code == SQLITE_ROW ? "the database is damaged" : sqlite3_errmsg(db_));
  sqlite3_finalize(check);
  if (!healthy) {
    const int primary = sqlite3_errcode(db_) & 0xff;
    sqlite3_close(db_);
    db_ = nullptr;
    if (code == SQLITE_ROW || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) throw CorruptDatabase(message);
    throw PreferenceError(message);
  }
}

Database::~Database() { sqlite3_close(db_); }

void Database::Execute(std::string_view sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    throw PreferenceError("preference store '" + file_.string() + "': " + message);
  }
}

}  // namespace marble::engine::prefs
