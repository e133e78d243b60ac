#pragma once
// The words of `marble play`: the window's size and mode, or an off-screen picture after some
// seconds of play.

#include <filesystem>
#include <optional>
#include <string>

#include "app/options.h"

namespace marble::app {

struct PlayOptions {
  CommonOptions common;
  int width = 540, height = 960;               // --size WxH
  bool fullscreen = false;                     // --fullscreen
  std::optional<std::filesystem::path> screenshot;  // --screenshot FILE
  double after = 4;                            // --after SECONDS: game time before the picture
  std::optional<double> seconds;               // --seconds S: close the window after S seconds
  bool headless = false;                       // --headless: no window, the trace on standard output
  std::optional<std::string> scene;  // the scene to open instead of the first one (walkthroughs start in the game)
  bool alwaysOnline = false;  // the game sees the network up whatever the host has (walkthrough demos)
  bool sizeGiven = false;      // --size was on the command line
  bool rememberWindow = false;  // open with the last run's window and remember this one's (the player's game)
};

// Reads the options of `play`; throws UsageError naming the option and what is wrong with it.
PlayOptions ReadPlayOptions(OptionReader& reader);

// "540x960" → 540, 960; throws UsageError for anything else, such as "0x-3".
std::pair<int, int> ParseSize(const std::string& command, const std::string& text);

}  // namespace marble::app
