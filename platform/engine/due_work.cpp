#include "platform/engine/due_work.h"

#include <algorithm>

#include "platform/engine.h"

namespace marble::engine {

namespace {
double Now() { return Engine::Current().clock().realtime; }
}  // namespace

void DueWork::After(double seconds, std::function<void()> work) {
  due_.push_back({Now() + std::max(0.0, seconds), std::move(work)});
  Watch();
}

void DueWork::Watch() {
  if (watching_) return;
  watching_ = true;
  Engine::Current().PostToMainThread([this, alive = alive_] {
    if (*alive) RunDue();
  });
}

void DueWork::RunDue() {
  watching_ = false;
  const double now = Now();
  // Work may add work; what it adds is looked at from the next frame on.
  std::vector<Due> ready;
  for (auto it = due_.begin(); it != due_.end();) {
    if (it->at <= now + 1e-9) {
      ready.push_back(std::move(*it));
      it = due_.erase(it);
    } else {
      ++it;
    }
  }
  const std::shared_ptr<bool> alive = alive_;
  for (Due& d : ready) {
    if (!*alive) return;  // the work ended the owner
    d.work();
  }
  if (*alive && !due_.empty()) Watch();
}

}  // namespace marble::engine
