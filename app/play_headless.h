#pragma once
// `marble play` until the desktop window exists: the game in real time without a window,
// printing what it does.

#include <optional>
#include <ostream>

#include "app/options.h"

namespace marble::app {

// Runs until Ctrl-C, or for `seconds` when given. Returns the exit code.
int RunPlayHeadless(const CommonOptions& options, std::optional<double> seconds, std::ostream& out, std::ostream& errors);

}  // namespace marble::app
