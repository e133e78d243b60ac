// The desktop's remote configuration server: an HTTP GET of the address, whose reply is a JSON
// object of key -> text. HTTP 429 throttles for as long as Retry-After says.

#include "platform/engine/debug.h"
#include "platform/remote_config.h"
#include "platform/web_request.h"

namespace marble::engine {

namespace {

constexpr double kTimeoutSeconds = 10;
constexpr std::size_t kMaxReplyBytes = 256 * 1024;
constexpr double kThrottleWithoutRetryAfter = 60;

FetchAnswer Failed(FetchFailureReason reason, std::string problem) {
  FetchAnswer answer;
  answer.end = TaskEnd::Faulted;
  answer.status = FetchStatus::Failure;
  answer.reason = reason;
  answer.problem = std::move(problem);
  return answer;
}

class HttpRemoteConfig final : public RemoteConfigBackend {
 public:
  FetchAnswer Fetch(const FetchContext& context) override {
    if (context.address.empty()) {  // an install that was never given a server: offline for good
      Debug::Log("remote configuration: no address is set (the scene data, --remote-config or MARBLE_REMOTE_CONFIG_URL)");
      return Failed(FetchFailureReason::Error, "");
    }
    const WebResponse reply = context.web.Fetch({context.address, kTimeoutSeconds, kMaxReplyBytes}, context.cancel);
    if (context.cancel) {
      FetchAnswer answer;
      answer.end = TaskEnd::Cancelled;
      return answer;
    }
    if (reply.status == 429) {
      FetchAnswer answer = Failed(FetchFailureReason::Throttled, "");
      const std::optional<double> wait = ParseRetryAfter(reply.Header("retry-after"), std::chrono::system_clock::now());
      answer.throttleSeconds = wait.value_or(kThrottleWithoutRetryAfter);
      if (!wait) answer.problem = "HTTP 429 without a readable Retry-After; waiting 60 s";
      return answer;
    }
    if (!reply.ok()) return Failed(FetchFailureReason::Error, reply.error);
    try {
      FetchAnswer answer;
      answer.values = ParseRemoteValues(reply.body);
      answer.end = TaskEnd::Completed;
      answer.status = FetchStatus::Success;
      return answer;
    } catch (const std::exception& e) {
      return Failed(FetchFailureReason::Error, e.what());
    }
  }
};

}  // namespace

std::unique_ptr<RemoteConfigBackend> MakeHttpRemoteConfig() { return std::make_unique<HttpRemoteConfig>(); }

}  // namespace marble::engine
