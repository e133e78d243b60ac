#include "platform/engine/main_thread.h"

#include <atomic>
#include <chrono>

namespace marble::engine {

namespace {
thread_local std::string threadName;
std::atomic<int> unnamedThreads{0};
}  // namespace

const std::string& ThisThreadName() {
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
  posted_.notify_all();
}

std::vector<std::function<void()>> MainThreadQueue::TakePosted() {
  std::vector<std::function<void()>> batch;
  std::lock_guard lock(mutex_);
  batch.swap(pending_);
  return batch;
}

bool MainThreadQueue::WaitForPosted(double seconds) {
  std::unique_lock lock(mutex_);
  return posted_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !pending_.empty() || closed_; }) &&
         !pending_.empty();
}

void MainThreadQueue::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    pending_.clear();
  }
  posted_.notify_all();
}

}  // namespace marble::engine
