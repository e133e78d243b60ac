#include "platform/prefs/wal_flusher.h"

#include <algorithm>

#include "platform/engine/main_thread.h"

namespace marble::engine::prefs {

namespace {

using Clock = std::chrono::steady_clock;

// A checkpoint a reader held back is tried again this soon; on closing, this many times.
constexpr std::chrono::milliseconds kUnfinishedRetry{10};
constexpr int kUnfinishedTriesOnClose = 20;

}  // namespace

WalFlusher::WalFlusher(std::filesystem::path file, FlushSettings settings)
    : file_(std::move(file)), settings_(std::move(settings)), thread_([this] { Run(); }) {}

WalFlusher::~WalFlusher() { Close(); }

void WalFlusher::Close() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void WalFlusher::Wrote() {
  {
    std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    if (writes_ == claimed_) firstUnflushed_ = now;
    lastWrite_ = now;
    ++writes_;
  }
  wake_.notify_one();
}

bool WalFlusher::Flush() {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = writes_;
  const std::uint64_t failuresBefore = failures_;
  urgent_ = true;
  wake_.notify_one();
  flushed_.wait(lock, [&] { return (started_ && onDisk_ >= target) || failures_ != failuresBefore || finished_; });
  return started_ && onDisk_ >= target;
}

void WalFlusher::FlushSoon() {
  {
    std::lock_guard lock(mutex_);
    urgent_ = true;
  }
  wake_.notify_one();
}

std::optional<std::string> WalFlusher::TakeFailure() {
  if (!hasFailure_.load(std::memory_order_acquire)) return std::nullopt;
  std::lock_guard lock(mutex_);
  std::optional<std::string> taken = std::move(failure_);
  failure_.reset();
  hasFailure_.store(false, std::memory_order_release);
  return taken;
}

void WalFlusher::Fail(const std::string& what) {
  std::lock_guard lock(mutex_);
  if (failing_) return;  // the first of a run of failures says enough
  failing_ = true;
  failure_ = "preference store '" + file_.string() + "': " + what;
  hasFailure_.store(true, std::memory_order_release);
}

void WalFlusher::Recovered() {
  std::lock_guard lock(mutex_);
  failing_ = false;
}

bool WalFlusher::OpenConnection() {
  const char* vfs = settings_.vfs.empty() ? nullptr : settings_.vfs.c_str();
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, vfs) == SQLITE_OK) {
    sqlite3_busy_timeout(db_, 2000);
    // A checkpoint syncs at NORMAL as at FULL; NORMAL spares the mark's commit a second sync.
    if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_,
                           "INSERT INTO flush_marks (id, flushes) VALUES (1, 1) "
                           "ON CONFLICT(id) DO UPDATE SET flushes = flushes + 1",
                           -1, &mark_, nullptr) == SQLITE_OK)
      return true;
  }
  Fail(std::string("cannot open the connection that puts writes on disk: ") +
       (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory"));
  CloseConnection();
  return false;
}

void WalFlusher::CloseConnection() {
  sqlite3_finalize(mark_);
  mark_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

WalFlusher::Outcome WalFlusher::FlushOnce(bool startLogAgain) {
  if (db_ == nullptr && !OpenConnection()) return Outcome::Failed;
  int inLog = -1, copied = -1;
  const int result = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &inLog, &copied);
  if (result == SQLITE_BUSY) return Outcome::Unfinished;  // another connection is checkpointing
  if (result != SQLITE_OK) {
    Fail(std::string("cannot put the last writes on disk (they are kept, and tried again): ") + sqlite3_errmsg(db_));
    return Outcome::Failed;
  }
  // A reader on an older snapshot keeps the rest of the log out of the database for now.
  if (copied < inLog) return Outcome::Unfinished;
  if (startLogAgain) {
    const int marked = sqlite3_step(mark_);
    sqlite3_reset(mark_);
    // The writes are on disk all the same; only the next write pays for the log's new header.
    if (marked != SQLITE_DONE) {
      Fail(std::string("cannot start the write-ahead log again: ") + sqlite3_errmsg(db_));
      return Outcome::Done;
    }
  }
  Recovered();
  return Outcome::Done;
}

void WalFlusher::WaitForWork(std::unique_lock<std::mutex>& lock) {
  wake_.wait(lock, [&] { return stopping_ || urgent_ || writes_ != claimed_; });
  while (!stopping_ && !urgent_) {
    const Clock::time_point due = std::min(lastWrite_ + settings_.quiet, firstUnflushed_ + settings_.latest);
    if (Clock::now() >= due) return;
    wake_.wait_until(lock, due);
  }
}

void WalFlusher::Run() {
  SetThisThreadName("prefs");
  // The log starts from its beginning here rather than in the main thread's first write.
  const Outcome first = FlushOnce(true);
  int unfinishedOnClose = 0;
  std::unique_lock lock(mutex_);
  started_ = true;
  if (first == Outcome::Failed) ++failures_;
  flushed_.notify_all();
  for (;;) {
    WaitForWork(lock);
    const bool closing = stopping_;
    urgent_ = false;
    if (writes_ == onDisk_) {
      if (closing) break;
      flushed_.notify_all();
      continue;
    }
    const std::uint64_t covering = writes_;
    claimed_ = covering;
    lock.unlock();
    const Outcome outcome = FlushOnce(!closing);
    lock.lock();
    if (outcome == Outcome::Done) {
      onDisk_ = covering;
      flushed_.notify_all();
      continue;
    }
    claimed_ = onDisk_;
    if (outcome == Outcome::Failed) {
      ++failures_;
      flushed_.notify_all();
      if (closing) break;  // closing the last connection checkpoints once more
      wake_.wait_for(lock, settings_.retry, [&] { return stopping_ || urgent_; });
    } else {
      if (closing && ++unfinishedOnClose >= kUnfinishedTriesOnClose) break;
      wake_.wait_for(lock, kUnfinishedRetry, [&] { return stopping_ && !closing; });
    }
  }
  lock.unlock();
  CloseConnection();
  lock.lock();
  finished_ = true;
  flushed_.notify_all();
}

}  // namespace marble::engine::prefs
