/*
 * Wraps an SQLite connection and its prepared statements so that failed calls surface as
 * exceptions. Opening a Database also checks its integrity, with one attempt at rebuilding
 * indexes, before the connection is used for anything else. A Statement is then bound, stepped and
 * reset for each use, and it borrows the connection, so it must be destroyed before its Database.
 */
#include "platform/prefs/sqlite_database.h"

#include "platform/engine/debug.h"

namespace marble::engine::prefs {

// Must run before another call on the connection, since sqlite3_errmsg describes the most recent
// one. A null db stands for a connection that could not be allocated.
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
  // SQLite refuses to bind while a run is in progress, hence the reset. Resetting keeps the old
  // bindings, so they are cleared too; a parameter left unbound is then NULL, not the last run's
  // value.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  return BindText(1, key);
}

Statement& Statement::BindInt(int index, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) ThrowSqliteError(db_, "cannot bind a value");
  return *this;
}

Statement& Statement::BindText(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
  if (sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK)
    ThrowSqliteError(db_, "cannot bind a value");
  return *this;
}

bool Statement::Step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  // Ends the failed run, so the statement does not go on holding the database.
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
  // Using the byte count keeps text after an embedded zero. SQL NULL becomes an empty string;
  // ColumnType tells the two apart.
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                         : std::string();
}

Database::Database(const std::filesystem::path& file, const std::string& vfs) : file_(file) {
  const int result = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                     vfs.empty() ? nullptr : vfs.c_str());
  if (result != SQLITE_OK) {
    // The message is copied before the close, because its memory belongs to the connection. A
    // failed open usually still leaves a handle that has to be closed.
    std::string message = "preference store '" + file.string() + "': cannot open: " +
                          (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory");
    sqlite3_close(db_);
    db_ = nullptr;
    throw PreferenceError(message);
  }
  // Waits up to two seconds for another connection's lock before reporting busy; set before the
  // health check, which already reads the file.
  sqlite3_busy_timeout(db_, 2000);
  CheckHealth();
}

namespace {

// The first row of PRAGMA integrity_check: "ok" for a healthy file, else the first problem found.
// A file that is not a database at all fails to prepare or step instead.
struct HealthReport {
  // Holds the result of the prepare, then of the step, so SQLITE_ROW means that the check ran and
  // gave a verdict.
  int code = SQLITE_OK;
  std::string firstRow;
  bool healthy() const { return code == SQLITE_ROW && firstRow == "ok"; }
};

HealthReport IntegrityCheck(sqlite3* db) {
  HealthReport report;
  sqlite3_stmt* check = nullptr;
  report.code = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
  if (report.code == SQLITE_OK) report.code = sqlite3_step(check);
  if (report.code == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(check, 0);
    report.firstRow = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(check);
  return report;
}

}  // namespace

void Database::CheckHealth() {
  // integrity_check rather than quick_check: quick_check finds damaged pages but not an index that
  // disagrees with its table, and such an index silently hides a stored value or lets a second row
  // in under the same key. The store is a few pages, so the full check costs next to nothing.
  HealthReport report = IntegrityCheck(db_);
  if (report.healthy()) return;
  const std::string where = "preference store '" + file_.string() + "'";
  // Rebuilding is tried only when the check could run. REINDEX succeeding proves nothing about the
  // tables, so a second check decides.
  if (report.code == SQLITE_ROW && sqlite3_exec(db_, "REINDEX", nullptr, nullptr, nullptr) == SQLITE_OK) {
    const std::string problem = report.firstRow;
    report = IntegrityCheck(db_);
    if (report.healthy()) {
      Debug::LogError(where + ": its index disagreed with the stored values (" + problem +
                      "); the index was rebuilt from them");
      return;
    }
  }
  const std::string message =
      where + ": " + (report.code == SQLITE_ROW ? "the database is damaged (" + report.firstRow + ")"
                                                : std::string(sqlite3_errmsg(db_)));
  // The low byte is the primary code: the extended code 267 (SQLITE_CORRUPT_VTAB) gives 11,
  // SQLITE_CORRUPT. It has to be read before the connection is closed.
  const int primary = sqlite3_errcode(db_) & 0xff;
  // Called from the constructor, whose exception keeps the destructor from running, so the
  // connection is closed here.
  sqlite3_close(db_);
  db_ = nullptr;
  // Other codes, such as a busy database, say nothing about damage and must not lead a caller to
  // move the file aside.
  if (report.code == SQLITE_ROW || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) throw CorruptDatabase(message);
  throw PreferenceError(message);
}

Database::~Database() { sqlite3_close(db_); }

void Database::Execute(std::string_view sql) {
  char* error = nullptr;
  // sqlite3_exec needs zero-terminated text, which a string_view does not promise, hence the copy.
  // The error text is SQLite's allocation and is freed once copied.
  if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    throw PreferenceError("preference store '" + file_.string() + "': " + message);
  }
}

}  // namespace marble::engine::prefs
