#pragma once
// `marble play` in a window, and its off-screen picture. The frame loop takes a hook that runs
// before every frame, so that other commands (a walkthrough player) can drive the same window.

#include <functional>
#include <ostream>

#include "app/play_options.h"
#include "platform/engine.h"

namespace marble::app {

// Runs before each frame with the engine; returns false to end the run.
using FrameHook = std::function<bool(engine::Engine&)>;

// The game in a window until the player closes it (or `seconds` pass). Returns the exit code.
int RunPlayWindow(const PlayOptions& options, std::ostream& errors, const FrameHook& hook = {});
// Plays `after` seconds of game time off-screen, as fast as it can, and writes the last frame.
int RunScreenshot(const PlayOptions& options, std::ostream& errors, const FrameHook& hook = {});

}  // namespace marble::app
