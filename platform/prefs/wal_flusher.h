#pragma once
// Puts the player's store on disk from a thread of its own. The main thread commits each write
// into the write-ahead log without waiting for the disk (synchronous NORMAL): a write that
// returned survives the game being killed, and reaches the disk when this thread checkpoints
// soon after (the checkpoint syncs the log, copies it into the database and syncs that).
//
// After a complete checkpoint SQLite starts the log again from its beginning, and whoever writes
// first then syncs the log's new header. This thread makes that first write itself (a counter in
// a table of its own), so the main thread's writes never wait for the disk.

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace marble::engine::prefs {

// When the writes go to disk, and through which SQLite file layer (empty: SQLite's default; tests
// pass one that counts or refuses syncs).
struct FlushSettings {
  std::chrono::milliseconds quiet{100};    // after the last write, so a burst is flushed once
  std::chrono::milliseconds latest{1000};  // after the first write not yet flushed, at the latest
  std::chrono::milliseconds retry{1000};   // after a flush that failed
  std::string vfs;
};

// The table whose one row the flusher writes to start the log again; the store creates it.
inline constexpr const char* kFlushMarksTable =
    "CREATE TABLE IF NOT EXISTS flush_marks (id INTEGER PRIMARY KEY, flushes INTEGER NOT NULL) STRICT";

class WalFlusher {
 public:
  WalFlusher(std::filesystem::path file, FlushSettings settings);
  ~WalFlusher();
  // Flushes what is left and joins the thread; nothing may be called after it.
  void Close();
  WalFlusher(const WalFlusher&) = delete;
  WalFlusher& operator=(const WalFlusher&) = delete;

  // After each committed write.
  void Wrote();
  // Waits until every write made before the call is on disk, and the flusher's first flush is
  // done; false when a flush failed meanwhile.
  bool Flush();
  // Asks for a flush now, without waiting for it (the app goes to the background).
  void FlushSoon();
  // The first failure since the last call, for the caller to log on its own thread; the flusher
  // keeps trying.
  std::optional<std::string> TakeFailure();

 private:
  enum class Outcome { Done, Unfinished, Failed };

  void Run();
  void WaitForWork(std::unique_lock<std::mutex>& lock);
  Outcome FlushOnce(bool startLogAgain);
  void Fail(const std::string& what);
  void Recovered();
  bool OpenConnection();
  void CloseConnection();

  const std::filesystem::path file_;
  const FlushSettings settings_;
  sqlite3* db_ = nullptr;        // the flusher thread's own connection
  sqlite3_stmt* mark_ = nullptr;

  std::mutex mutex_;
  std::condition_variable wake_;     // the flusher: work or stop
  std::condition_variable flushed_;  // Flush's callers
  std::uint64_t writes_ = 0;         // writes so far
  std::uint64_t claimed_ = 0;        // writes the running (or last) flush covers
  std::uint64_t onDisk_ = 0;         // writes a completed flush covered
  std::uint64_t failures_ = 0;       // flushes that failed
  std::chrono::steady_clock::time_point firstUnflushed_, lastWrite_;
  bool urgent_ = false;
  bool stopping_ = false;
  bool started_ = false;   // the first flush, at opening, is done
  bool finished_ = false;
  bool failing_ = false;  // since the last flush that went through
  std::optional<std::string> failure_;
  std::atomic<bool> hasFailure_{false};
  std::thread thread_;  // last, so it starts once the rest is ready
};

}  // namespace marble::engine::prefs
