#pragma once
// The one way the game reaches a platform service (the vibrator, the speaker, the preference
// store, remote configuration, web requests, analytics, ...):
//
// - the kind is a class the engine keeps one of per run, `Engine::Service<Kind>()`, made on first
//   use and gone with the engine, so nothing leaks from one run (or test) into the next;
// - what a real device does sits behind the kind's `Backend` interface. A front end or a test
//   installs one for as long as an `InstalledBackend` lives; otherwise the kind uses its headless
//   default, which behaves like a device (answers, fails, calls back on the right thread);
// - the kind tells the trace what the game asked and what the service answered.
//
// A backend's callbacks into the game arrive on the main thread: a worker posts them through
// `Engine::PostToMainThread`.

#include <memory>
#include <utility>

namespace marble::engine {

class Engine;

template <class BackendType>
class PlatformService {
 public:
  using Backend = BackendType;

  virtual ~PlatformService() = default;

  // nullptr goes back to the headless default.
  void Install(Backend* backend) { installed_ = backend; }
  bool HasInstalledBackend() const { return installed_ != nullptr; }
  Backend& backend() { return installed_ ? *installed_ : *headless_; }

 protected:
  explicit PlatformService(std::unique_ptr<Backend> headless) : headless_(std::move(headless)) {}

 private:
  std::unique_ptr<Backend> headless_;
  Backend* installed_ = nullptr;
};

// Installs a backend into the engine's service for this object's lifetime.
template <class Kind>
class InstalledBackend {
 public:
  InstalledBackend(Kind& kind, typename Kind::Backend* backend) : kind_(kind) { kind_.Install(backend); }
  ~InstalledBackend() { kind_.Install(nullptr); }
  InstalledBackend(const InstalledBackend&) = delete;
  InstalledBackend& operator=(const InstalledBackend&) = delete;

 private:
  Kind& kind_;
};

}  // namespace marble::engine
