#include "platform/desktop/sdl_libraries.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <string_view>

#include "platform/desktop/quiet_errors.h"
#include "platform/desktop/sdl_error.h"

namespace marble::desktop {

SdlLibraries::SdlLibraries(bool withVideo, bool verbose) {
  QuietErrors::QuietSdlLog(verbose);
  const QuietErrors quiet(verbose);
  // Touches arrive as finger events; mouse events made up from them would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(withVideo ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) != 0)
    ThrowSdlError(withVideo ? "cannot start the video (is there a display? --screenshot works without one)"
                            : "cannot start SDL");
  // Left to itself SDL falls back to a driver that draws nowhere; a window nobody sees is no use.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const char* driver = withVideo ? SDL_GetCurrentVideoDriver() : nullptr;
  if (driver && (!asked || !*asked) && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
    SDL_Quit();
    throw FrontEndError("there is no display to open the window on; --screenshot FILE draws without one, and "
                        "--headless plays without a window");
  }
  if (TTF_Init() != 0) {
    SDL_Quit();
    ThrowSdlError("cannot start the text library");
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    TTF_Quit();
    SDL_Quit();
    ThrowSdlError("cannot start the PNG library");
  }
}

SdlLibraries::~SdlLibraries() {
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
}

}  // namespace marble::desktop
