#pragma once
// `marble sim`: the game on the deterministic clock, driven by a script, writing a trace.

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "app/options.h"
#include "platform/engine/application.h"

namespace marble::app {

struct SimOptions {
  CommonOptions common;
  std::optional<std::string> scene;  // the first scene when empty
  engine::RuntimePlatform platform = engine::RuntimePlatform::Android;  // --platform
};

// Returns the process exit code: 0, or 1 after writing the reason to `errors`.
int RunSim(const SimOptions& options, std::istream& script, std::ostream& trace, std::ostream& errors);

}  // namespace marble::app
