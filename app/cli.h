#pragma once
// The marble executable's subcommands.

#include <string>
#include <vector>

namespace marble::app {

int Main(const std::vector<std::string>& args);

}  // namespace marble::app
