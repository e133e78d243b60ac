#pragma once
// An SQLite file layer over the default one that counts the syncs of a database and its
// write-ahead log, by the thread that asked for them, and can be told to refuse them, as a
// failing disk does.

#include <atomic>
#include <thread>

namespace marble::testing {

class SyncWatch {
 public:
  static constexpr const char* kName = "sync-watch";
  // Registers the layer once; the thread that calls this counts as the main thread.
  static SyncWatch& Install();

  void Reset() {
    onMain = 0;
    logElsewhere = 0;
    databaseElsewhere = 0;
  }

  std::thread::id main;
  std::atomic<int> onMain{0};             // any file's syncs asked for by the main thread
  std::atomic<int> logElsewhere{0};       // the write-ahead log's, by other threads
  std::atomic<int> databaseElsewhere{0};  // the database file's, by other threads
  std::atomic<bool> refuse{false};
};

}  // namespace marble::testing
