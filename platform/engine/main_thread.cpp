/*
 * Passes work and time between worker threads and the main thread under one mutex and one
 * condition variable. Workers post closures that the main thread takes in batches; the main thread
 * publishes its clock, which workers can wait for, and can itself wait for errands that are due.
 * Changes that a waiter may depend on notify all, since both kinds of waiter share the same
 * condition.
 */
#include "platform/engine/main_thread.h"

#include <atomic>
#include <chrono>

namespace marble::engine {

namespace {
thread_local std::string threadName;
std::atomic<int> unnamedThreads{0};
}  // namespace

const std::string& ThisThreadName() {
  // Numbered on first use, so a thread that names itself before that uses up no number.
  if (threadName.empty()) threadName = "thread-" + std::to_string(++unnamedThreads);
  return threadName;
}

void SetThisThreadName(std::string name) { threadName = std::move(name); }

MainThreadQueue::MainThreadQueue() : main_(std::this_thread::get_id()) { SetThisThreadName("main"); }

void MainThreadQueue::Post(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    pending_.push_back(std::move(work));
  }
  changed_.notify_all();
}

std::vector<std::function<void()>> MainThreadQueue::TakePosted() {
  std::vector<std::function<void()>> batch;
  std::lock_guard lock(mutex_);
  // Swapping keeps the lock short and lets the caller run the work unlocked, so that work may post
  // again.
  batch.swap(pending_);
  return batch;
}

bool MainThreadQueue::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

std::uint64_t MainThreadQueue::BeginErrand(double dueClock) {
  std::lock_guard lock(mutex_);
  errands_[nextErrand_] = dueClock;
  return nextErrand_++;
}

void MainThreadQueue::EndErrand(std::uint64_t errand) {
  {
    std::lock_guard lock(mutex_);
    errands_.erase(errand);
  }
  changed_.notify_all();
}

void MainThreadQueue::PublishClock(double seconds) {
  {
    std::lock_guard lock(mutex_);
    clock_ = seconds;
  }
  changed_.notify_all();
}

bool MainThreadQueue::WaitForClock(double seconds) {
  std::unique_lock lock(mutex_);
  // Closing also ends the wait, so a worker is not left waiting for a clock that has stopped. The
  // small margin absorbs rounding in the seconds.
  changed_.wait(lock, [&] { return closed_ || clock_ >= seconds - 1e-9; });
  return !closed_;
}

bool MainThreadQueue::WaitForDueErrands(double limitSeconds) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::duration<double>(limitSeconds), [&] {
    // With the clock at 2.0, an errand due at 1.8 holds up the wait and one due at 2.5 does not.
    for (const auto& [id, due] : errands_)
      if (due <= clock_ + 1e-9) return false;
    return true;
  });
}

void MainThreadQueue::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    pending_.clear();
  }
  changed_.notify_all();
}

}  // namespace marble::engine
