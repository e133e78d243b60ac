#pragma once
// The window's size and whether it filled the screen, remembered for the next start in the
// player's data folder (window.json), apart from the game's stored values: it is the desktop's
// business, not the game's, and a damaged file only means the default window.

#include <filesystem>
#include <optional>
#include <string>

namespace marble::app {

struct WindowMemory {
  int width = 540, height = 960;  // the window when it does not fill the screen
  bool fullscreen = false;
};

// What the last run left in `folder`; nothing when there is no file. A file that cannot be read
// or holds nonsense counts as none, and `problem` says why.
std::optional<WindowMemory> RecallWindow(const std::filesystem::path& folder, std::string* problem = nullptr);
// Writes the memory (to a new file renamed into place, so a crash leaves the old one whole);
// returns what went wrong, empty when nothing did.
std::string RememberWindow(const std::filesystem::path& folder, const WindowMemory& memory);

}  // namespace marble::app
