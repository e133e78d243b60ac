#pragma once
// The marble executable's subcommands.

#include <ostream>
#include <string>
#include <vector>

namespace marble::app {

int Main(const std::vector<std::string>& args);
// The same, with help, the version and mistakes in the command's words written to these streams.
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& errors);

}  // namespace marble::app
