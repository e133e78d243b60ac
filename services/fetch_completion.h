#pragma once
// What both remote-configuration components do when a fetch task ends. It runs on the remote
// configuration's worker thread and touches no scene object: it logs how the task ended and what
// the last fetch says, activates a successful fetch and, once that activation is done, calls
// `afterActivation` (on the same worker), so what it reads is the new values.

#include <functional>

#include "platform/remote_config.h"

namespace marble {

// "Fetching data...", then a fetch with cache expiration zero that ends in CompleteFetch.
void StartFetch(engine::RemoteConfig& config, std::function<void()> afterActivation = {});

void CompleteFetch(engine::RemoteConfig& config, engine::TaskEnd end, std::function<void()> afterActivation = {});

}  // namespace marble
