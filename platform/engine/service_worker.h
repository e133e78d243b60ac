#pragma once
// A named thread of a platform service that runs its jobs in order, as an SDK's own thread does.
// The service owns it; its destructor lets the running job finish, drops the rest and joins.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace marble::engine {

class ServiceWorker {
 public:
  explicit ServiceWorker(std::string name);
  ~ServiceWorker();
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  // From any thread, including the worker itself (the job then runs after the current one).
  void Run(std::function<void()> job);
  bool OnWorker() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void Loop();

  std::string name_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;  // last, so it starts once the rest is ready
};

}  // namespace marble::engine
