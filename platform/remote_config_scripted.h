#pragma once
// A remote configuration server the headless runner and tests script: what it holds, how the
// next fetches end, and how long they take in seconds of the engine's clock.

#include <map>
#include <mutex>
#include <string>

#include "platform/remote_config.h"

namespace marble::engine {

class ScriptedRemoteConfig final : public RemoteConfigBackend {
 public:
  enum class Outcome { Ok, Error, Throttled, Pending, Cancelled };

  void SetOutcome(Outcome outcome, double throttleSeconds = 0);
  void SetLatency(double seconds);
  void SetValue(const std::string& key, const std::string& text);

  FetchAnswer Fetch(const FetchContext& context) override;
  double LatencySeconds() const override;

 private:
  mutable std::mutex mutex_;
  Outcome outcome_ = Outcome::Ok;
  double throttleSeconds_ = 0;
  double latency_ = 0;
  std::map<std::string, std::string> values_;
};

}  // namespace marble::engine
