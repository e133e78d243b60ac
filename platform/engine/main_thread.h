#pragma once
// Work that other threads hand to the engine's main thread, and the names threads go by in the
// log and the trace. Everything of the game runs on the main thread; a worker (a web transfer, a
// service's completion) posts what it has to say and the engine runs it at a fixed step of the
// frame, in the order it was posted.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace marble::engine {

// The calling thread's name: "main" for the thread that made the engine, the name a worker gave
// itself, else "thread-<n>".
const std::string& ThisThreadName();
void SetThisThreadName(std::string name);

class MainThreadQueue {
 public:
  MainThreadQueue();  // the constructing thread is the main thread

  bool OnMainThread() const { return std::this_thread::get_id() == main_; }

  // From any thread. Work posted once the queue is closed is dropped: its engine is gone.
  void Post(std::function<void()> work);

  // Main thread: takes the work posted so far, in order; what is posted meanwhile waits for the
  // next call.
  std::vector<std::function<void()>> TakePosted();

  void Close();
  bool closed() const;

  // ---- errands: work on another thread that will post its result ----------------------------
  // The headless runner waits for the errands that are due before it runs a frame's posted work,
  // so its trace does not depend on how fast a worker or the network is. An errand is due from the
  // moment of the engine's clock (real seconds) given; a scripted delay makes it due later.
  std::uint64_t BeginErrand(double dueClock);
  void EndErrand(std::uint64_t errand);
  // Main thread, each frame: the engine's real-time clock, which workers may wait for.
  void PublishClock(double seconds);
  double publishedClock() const { return clock_.load(); }
  // A worker: waits until the published clock reaches `seconds`; false when the queue closed first.
  bool WaitForClock(double seconds);
  // Main thread: waits at most `limitSeconds` of real time for every errand due by the published
  // clock to end; false when some are still running at the limit.
  bool WaitForDueErrands(double limitSeconds);

 private:
  std::thread::id main_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::function<void()>> pending_;
  bool closed_ = false;
  std::atomic<double> clock_{0};
  std::map<std::uint64_t, double> errands_;  // id -> due clock
  std::uint64_t nextErrand_ = 1;
};

// An errand for the lifetime of this object (ended after the worker's last post).
class Errand {
 public:
  Errand(std::shared_ptr<MainThreadQueue> queue, double dueClock)
      : queue_(std::move(queue)), id_(queue_->BeginErrand(dueClock)) {}
  ~Errand() { queue_->EndErrand(id_); }
  Errand(const Errand&) = delete;
  Errand& operator=(const Errand&) = delete;

 private:
  std::shared_ptr<MainThreadQueue> queue_;
  std::uint64_t id_;
};

}  // namespace marble::engine
