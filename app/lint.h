#pragma once
// `marble lint`: reads every scene and level template of the game data and reports what is refused.

#include <ostream>

#include "app/options.h"

namespace marble::app {

// Returns 0 when all data is accepted, 1 otherwise (each problem on its own line in `errors`).
int RunLint(const CommonOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace marble::app
