#pragma once
// The desktop front end as the commands reach it: a window to play in, or an off-screen picture.
// The `marble` program loads it (and with it SDL, its codecs and the display libraries) only when
// a command asks for a window or a picture, so that headless runs start without them; the test
// and benchmark programs have it linked in.

#include <ostream>
#include <string>
#include <string_view>

#include "app/play_window.h"

namespace marble::app {

struct DesktopFrontEnd {
  // Always first, so that a front end of any build can be asked: FrontEndBuild() of the build
  // the module came from. A module left from another build is refused at load; its first call
  // into the program would otherwise fail in the middle of a run.
  const char* build;
  int (*playWindow)(const PlayOptions& options, std::ostream& errors, const FrameHook& hook);
  int (*screenshot)(const PlayOptions& options, std::ostream& errors, const FrameHook& hook);
};

// The game's version and the size of what the program and its front end hand each other.
inline std::string FrontEndBuild(std::string_view version) {
  return std::string(version) + "/" + std::to_string(sizeof(DesktopFrontEnd)) + "." + std::to_string(sizeof(PlayOptions));
}

// The front end, loaded on first use; null when it cannot be, after telling `errors` why,
// prefixed with `command`.
const DesktopFrontEnd* LoadDesktopFrontEnd(std::ostream& errors, const char* command);

}  // namespace marble::app

// The one symbol the loadable front end exports.
extern "C" const marble::app::DesktopFrontEnd* MarbleDesktopFrontEnd();
