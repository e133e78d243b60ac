#pragma once
// Work that other threads hand to the engine's main thread, and the names threads go by in the
// log and the trace. Everything of the game runs on the main thread; a worker (a web transfer, a
// service's completion) posts what it has to say and the engine runs it at a fixed step of the
// frame, in the order it was posted.

#include <condition_variable>
#include <functional>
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

  // Waits (real time) until work is posted or `seconds` pass; true when something is waiting.
  bool WaitForPosted(double seconds);

  void Close();

 private:
  std::thread::id main_;
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<std::function<void()>> pending_;
  bool closed_ = false;
};

}  // namespace marble::engine
