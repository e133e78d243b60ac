#pragma once
// The check of `marble lint` that every panel shown over the game holds the game behind it: a
// panel needs a shade, an image that stops taps and covers the whole screen, or the player's taps
// reach the buttons and pieces beneath it.

#include <string>

#include "app/level_checks.h"
#include "platform/engine.h"

namespace marble::app {

// Warns about each panel of the scene's interface controller that has no blocking shade.
void CheckPanelShades(engine::Engine& engine, const std::string& scene, LintReport& report);

}  // namespace marble::app
