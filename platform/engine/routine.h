#pragma once
// Routines are C++20 coroutines started on a component. The body runs at once up to its first
// wait; the engine resumes it once per frame when the wait is over. Every wait lasts at least
// until the next frame.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace marble::engine {

class AsyncOperation;

struct WaitState {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Condition, Async };
  Kind kind = Kind::None;
  double until = 0;              // game or real time, by kind
  long long notBeforeFrame = 0;  // no wait ends in the frame that began it
  std::function<bool()> condition;
  std::shared_ptr<const AsyncOperation> operation;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Identifies a started routine so that it can be stopped.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
// Fills in the wait with the current frame and clocks; defined by the engine.
void BeginWait(WaitState& wait, WaitState::Kind kind, double amount);
}  // namespace detail

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

// Waits for the next frame.
struct NextFrame : WaitBase {
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise().wait, WaitState::Kind::NextFrame, 0); }
};

// Waits for seconds of scaled game time.
struct WaitForSeconds : WaitBase {
  explicit WaitForSeconds(double seconds) : seconds(seconds) {}
  double seconds;
  void await_suspend(Routine::Handle h) const {
    detail::BeginWait(h.promise().wait, WaitState::Kind::GameSeconds, seconds);
  }
};

// Waits for milliseconds of real time, whatever the time scale.
struct WaitForMilliseconds : WaitBase {
  explicit WaitForMilliseconds(double milliseconds) : milliseconds(milliseconds) {}
  double milliseconds;
  void await_suspend(Routine::Handle h) const {
    detail::BeginWait(h.promise().wait, WaitState::Kind::RealSeconds, milliseconds / 1000.0);
  }
};

// Waits until the condition holds; it is checked once per frame.
struct WaitUntil : WaitBase {
  explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
  std::function<bool()> condition;
  void await_suspend(Routine::Handle h) {
    detail::BeginWait(h.promise().wait, WaitState::Kind::Condition, 0);
    h.promise().wait.condition = std::move(condition);
  }
};

// Waits until an asynchronous operation (a scene load, a request) is done.
struct WaitFor : WaitBase {
  explicit WaitFor(std::shared_ptr<const AsyncOperation> operation) : operation(std::move(operation)) {}
  std::shared_ptr<const AsyncOperation> operation;
  void await_suspend(Routine::Handle h) {
    detail::BeginWait(h.promise().wait, WaitState::Kind::Async, 0);
    h.promise().wait.operation = std::move(operation);
  }
};

}  // namespace marble::engine
