#pragma once
// The plain preference store on SQLite: one row per key, integers or text, each write its own
// transaction, committed before the call returns. The player's store commits into the
// write-ahead log without waiting for the disk (a write that returned survives the game being
// killed), and a flusher thread puts each write on disk soon after; a throwaway store never
// waits for the disk at all.

#include <memory>

#include "platform/prefs.h"
#include "platform/prefs/sqlite_database.h"
#include "platform/prefs/wal_flusher.h"

namespace marble::engine::prefs {

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // A throwaway store skips the disk (synchronous OFF, no flusher); each write is still its own
  // transaction, so what the run reads back is what it wrote.
  explicit SqlitePreferenceStore(const std::filesystem::path& file, StoreDurability durability = StoreDurability::Durable,
                                 FlushSettings flush = {});
  // Puts what is left on disk.
  ~SqlitePreferenceStore() override;

  using PreferenceStore::GetInt;
  std::optional<std::int32_t> GetInt(std::string_view key) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  std::optional<std::string> GetString(std::string_view key) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void Save() override {}
  void FlushSoon() override;

  // Whether a flusher puts the writes on disk (the player's store) or nothing does (a throwaway one).
  bool PutsWritesOnDisk() const { return flusher_ != nullptr; }
  // Waits until every write so far is on disk; false (and an error logged) when that failed.
  bool Flush();

 private:
  void Wrote();
  void LogFlushFailure();

  Database database_;
  Statement select_;
  Statement upsert_;
  Statement delete_;
  std::unique_ptr<WalFlusher> flusher_;  // last: it starts once the tables exist
};

}  // namespace marble::engine::prefs
