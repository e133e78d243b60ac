/*
 * Joins the caller's words and SDL's last error into one thrown FrontEndError.
 */
#include "platform/desktop/sdl_error.h"

#include <SDL2/SDL.h>

namespace marble::desktop {

void ThrowSdlError(const std::string& doing) {
  const char* why = SDL_GetError();
  throw FrontEndError(doing + ": " + (why && *why ? why : "no reason given"));
}

}  // namespace marble::desktop
