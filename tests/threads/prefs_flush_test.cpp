// The player's store puts its writes on disk from a thread of its own: a write never waits for the
// disk on the thread that makes it, a flush leaves it in the database file itself, closing
// flushes, the flusher does it unasked soon after, and a disk that refuses to sync is logged and
// tried again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/prefs/sqlite_preference_store.h"
#include "tests/threads/sync_watch_vfs.h"
#include "tests/threads/thread_fixture.h"

namespace marble::testing {
namespace {

using namespace std::chrono_literals;
using engine::prefs::FlushSettings;
using engine::prefs::SqlitePreferenceStore;

class PrefsFlushTest : public ThreadFixture {
 protected:
  void SetUp() override {
    ThreadFixture::SetUp();
    syncs = &SyncWatch::Install();
    syncs->refuse = false;
    syncs->Reset();
  }

  // Unless a test says otherwise, only an explicit flush or closing puts writes on disk.
  std::unique_ptr<SqlitePreferenceStore> Open(FlushSettings settings = {1h, 1h, 10ms, {}}) {
    settings.vfs = SyncWatch::kName;
    return std::make_unique<SqlitePreferenceStore>(file, engine::StoreDurability::Durable, settings);
  }

  // The integer the database file alone holds under the key, without its write-ahead log: what
  // has been checkpointed into it.
  std::optional<int> InDatabaseFile(const std::string& key) {
    const std::filesystem::path copy = data / "alone.db";
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* select = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(select) == SQLITE_ROW) value = sqlite3_column_int(select, 0);
      }
      sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return value;
  }

  bool LoggedAnError(const std::string& part) const {
    for (const ThreadLog::Line& line : log.lines)
      if (line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
    return false;
  }

  SyncWatch* syncs = nullptr;
  std::filesystem::path file = data / "prefs.db";
};

// Round after round, so that the writes after a flush (when SQLite starts its log again) are
// covered as well as the first ones.
TEST_F(PrefsFlushTest, AWriteNeverWaitsForTheDiskAndAFlushPutsItInTheDatabaseFile) {
  auto store = Open();
  ASSERT_TRUE(store->Flush());
  for (int round = 1; round <= 3; ++round) {
    syncs->Reset();
    store->SetInt("Level", round);
    store->SetString("Name", "round " + std::to_string(round));
    store->DeleteKey("Name");
    EXPECT_EQ(syncs->onMain, 0) << "round " << round;
    EXPECT_EQ(store->GetInt("Level"), round);
    EXPECT_EQ(InDatabaseFile("Level"), round == 1 ? std::nullopt : std::optional<int>(round - 1));

    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(InDatabaseFile("Level"), round);
    EXPECT_GT(syncs->logElsewhere, 0) << "round " << round;
    EXPECT_GT(syncs->databaseElsewhere, 0) << "round " << round;
    EXPECT_EQ(syncs->onMain, 0) << "round " << round;
  }
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(PrefsFlushTest, ClosingPutsWhatIsLeftOnDisk) {
  auto store = Open();
  ASSERT_TRUE(store->Flush());
  store->SetInt("Level", 12);
  syncs->Reset();
  store.reset();
  EXPECT_GT(syncs->databaseElsewhere, 0);
  EXPECT_EQ(InDatabaseFile("Level"), 12);
  EXPECT_EQ(SqlitePreferenceStore(file).GetInt("Level"), 12);
}

TEST_F(PrefsFlushTest, WritesReachTheDiskSoonWithoutBeingAsked) {
  auto store = Open({20ms, 200ms, 10ms, {}});
  store->SetInt("Level", 5);
  const auto giveUp = std::chrono::steady_clock::now() + 20s;
  while (InDatabaseFile("Level") != 5 && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(InDatabaseFile("Level"), 5);
}

TEST_F(PrefsFlushTest, ADiskThatRefusesToSyncIsLoggedOnceAndTriedAgain) {
  auto store = Open();
  ASSERT_TRUE(store->Flush());
  syncs->refuse = true;
  store->SetInt("Level", 7);
  EXPECT_FALSE(store->Flush());
  EXPECT_FALSE(store->Flush());
  ASSERT_EQ(log.lines.size(), 1u) << log.lines.at(1).text;
  EXPECT_TRUE(LoggedAnError("preference store '" + file.string() + "': cannot put the last writes on disk"));
  EXPECT_TRUE(LoggedAnError("disk I/O error"));
  EXPECT_EQ(store->GetInt("Level"), 7);  // still committed: kept if the game is killed now

  syncs->refuse = false;
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(InDatabaseFile("Level"), 7);
}

// Writes and reads on this thread while the flusher checkpoints as fast as it can; run under
// ThreadSanitizer as well.
TEST_F(PrefsFlushTest, WritesAndReadsStayRightWhileTheFlusherRuns) {
  auto store = Open({0ms, 0ms, 1ms, {}});
  for (int i = 1; i <= 300; ++i) {
    store->SetInt("Level", i);
    store->SetString("Key" + std::to_string(i % 7), std::to_string(i));
    ASSERT_EQ(store->GetInt("Level"), i);
    if (i % 50 == 0) {
      ASSERT_TRUE(store->Flush());
    }
    if (i % 30 == 0) store->FlushSoon();
  }
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(InDatabaseFile("Level"), 300);
  EXPECT_EQ(store->GetString("Key6"), "300");
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace marble::testing
