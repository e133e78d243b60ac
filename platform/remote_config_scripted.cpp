/*
 * Answers configuration fetches from a script. The setters store an outcome, a delay and text
 * values by key; Fetch copies them, waits out the delay on the engine's clock and builds the
 * matching answer. One mutex guards all of that state.
 */
#include "platform/remote_config_scripted.h"

#include "platform/engine/main_thread.h"

namespace marble::engine {

void ScriptedRemoteConfig::SetOutcome(Outcome outcome, double throttleSeconds) {
  std::lock_guard lock(mutex_);
  outcome_ = outcome;
  throttleSeconds_ = throttleSeconds;
}

void ScriptedRemoteConfig::SetLatency(double seconds) {
  std::lock_guard lock(mutex_);
  latency_ = seconds;
}

void ScriptedRemoteConfig::SetValue(const std::string& key, const std::string& text) {
  std::lock_guard lock(mutex_);
  values_[key] = text;
}

double ScriptedRemoteConfig::LatencySeconds() const {
  std::lock_guard lock(mutex_);
  return latency_;
}

FetchAnswer ScriptedRemoteConfig::Fetch(const FetchContext& context) {
  Outcome outcome;
  double throttle, latency;
  std::map<std::string, std::string> values;
  {
    // The lock covers only the copying. Holding it through the wait below would block the setters
    // for the whole latency; a change made meanwhile reaches later fetches only.
    std::lock_guard lock(mutex_);
    outcome = outcome_;
    throttle = throttleSeconds_;
    latency = latency_;
    values = values_;
  }
  FetchAnswer answer;
  // A fetch requested at 10 with latency 2 waits for clock time 12. The cancel flag is read after
  // the wait, so a cancellation during it overrides the scripted outcome.
  if (!context.queue.WaitForClock(context.requestedAt + latency) || context.cancel) {
    answer.end = TaskEnd::Cancelled;
    return answer;
  }
  switch (outcome) {
    case Outcome::Ok:
      answer.end = TaskEnd::Completed;
      answer.status = FetchStatus::Success;
      answer.values = std::move(values);
      break;
    case Outcome::Error:
      answer.end = TaskEnd::Faulted;
      answer.reason = FetchFailureReason::Error;
      answer.problem = "the scripted server failed";
      break;
    case Outcome::Throttled:
      answer.end = TaskEnd::Faulted;
      answer.reason = FetchFailureReason::Throttled;
      answer.throttleSeconds = throttle;
      break;
    case Outcome::Pending:
      answer.end = TaskEnd::Completed;
      answer.status = FetchStatus::Pending;
      break;
    case Outcome::Cancelled: answer.end = TaskEnd::Cancelled; break;
  }
  return answer;
}

}  // namespace marble::engine
