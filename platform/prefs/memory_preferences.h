#pragma once
// Stores that live in memory for one run: what the engine's preference service uses until a
// front end installs the player's folder, so a headless run or a test without a folder still
// keeps and authenticates its values, and forgets them with the engine.

#include <memory>

#include "platform/prefs.h"

namespace marble::engine::prefs {

std::unique_ptr<PlayerPreferences> MakeMemoryPreferences();

}  // namespace marble::engine::prefs
