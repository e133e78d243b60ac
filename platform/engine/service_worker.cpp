/*
 * Jobs queued from any thread run one at a time, oldest first, on a single thread; the mutex
 * guards the queue and the stop flag, and stopping drops jobs not yet begun.
 */
#include "platform/engine/service_worker.h"

#include "platform/engine/main_thread.h"

namespace marble::engine {

ServiceWorker::ServiceWorker(std::string name) : name_(std::move(name)), thread_([this] { Loop(); }) {}

ServiceWorker::~ServiceWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void ServiceWorker::Run(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_all();
}

void ServiceWorker::Loop() {
  SetThisThreadName(name_);
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // The lock is released before the job runs, so a job may call Run without deadlocking.
    job();
  }
}

}  // namespace marble::engine
