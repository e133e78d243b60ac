/*
 * Starts a remote-configuration fetch and handles its end. How the task ended is only logged; what
 * happens next depends on the status the configuration itself reports. Only a successful fetch is
 * activated, and the caller's function runs from the activation's callback.
 */
#include "services/fetch_completion.h"

#include "platform/engine.h"

namespace marble {

void StartFetch(engine::RemoteConfig& config, std::function<void()> afterActivation) {
  Debug::Log("Fetching data...");
  // The configuration is captured by reference and must outlive the fetch, while the callback is
  // kept as a copy.
  config.FetchAsync(0, [&config, afterActivation = std::move(afterActivation)](engine::TaskEnd end) {
    CompleteFetch(config, end, afterActivation);
  });
}

void CompleteFetch(engine::RemoteConfig& config, engine::TaskEnd end, std::function<void()> afterActivation) {
  switch (end) {
    case engine::TaskEnd::Cancelled: Debug::Log("Fetch canceled."); break;
    case engine::TaskEnd::Faulted: Debug::Log("Fetch encountered an error."); break;
    case engine::TaskEnd::Completed: Debug::Log("Fetch completed successfully!"); break;
  }
  // One copy of the state serves the whole switch, so the status, reason and times in the log
  // belong together.
  const engine::ConfigInfo info = config.Info();
  switch (info.lastFetchStatus) {
    case engine::FetchStatus::Success:
      // Captured by value because the parameter may be gone when activation ends. The callback
      // runs whichever value activation reports.
      config.ActivateAsync([afterActivation](bool) {
        if (afterActivation) afterActivation();
      });
      Debug::Log("Remote data loaded and ready (last fetch time " + engine::FormatTime(info.fetchTime) + ").");
      break;
    case engine::FetchStatus::Failure:
      if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
        Debug::Log("Fetch throttled until " + engine::FormatTime(info.throttledEndTime));
      else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error)
        Debug::Log("Fetch failed for unknown reason");
      break;
    case engine::FetchStatus::Pending: Debug::Log("Latest Fetch call still pending."); break;
  }
}

}  // namespace marble
