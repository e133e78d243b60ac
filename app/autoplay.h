#pragma once
// `marble autoplay`: every level's walkthrough played from the level's start to its win, headless
// by default, in a window at normal speed with --window, or off-screen into a picture with
// --screenshot. Progress is kept in a fresh folder of its own, so a player's stored game is never
// touched.

#include <filesystem>
#include <optional>
#include <ostream>

#include "app/options.h"

namespace marble::app {

struct AutoplayOptions {
  CommonOptions common;
  bool window = false;                               // --window
  std::optional<std::filesystem::path> screenshot;   // --screenshot FILE
  double after = 4;                                  // --after SECONDS
  int width = 540, height = 960;                     // --size WxH
  std::optional<int> level;                          // --level N: only level N
};

AutoplayOptions ReadAutoplayOptions(OptionReader& reader);

// 0 when every level played was won after its last move began, 1 otherwise.
int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace marble::app
