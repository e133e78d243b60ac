#pragma once
// What `marble --help` and `marble COMMAND --help` print: each command's usage and options, kept in
// one table so the overview and the command's own page never disagree.

#include <string>
#include <string_view>

namespace marble::app {

// The overview: every command in a line, and the options they share.
std::string MainUsage();
// The page of one command; empty when there is no such command.
std::string CommandUsage(std::string_view command);
// "play, sim, autoplay and lint": the names, for messages.
std::string CommandNames();

}  // namespace marble::app
