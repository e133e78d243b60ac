#include "bench/bare_frame.h"

#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>

namespace marble::bench {

BareFrame::BareFrame(int width, int height) {
  // A desktop window's surface is XRGB8888; the game's off-screen picture is made the same way.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) throw std::runtime_error(std::string("the bare frame cannot draw: ") + SDL_GetError());
}

BareFrame::~BareFrame() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void BareFrame::Draw() {
  // A colour that changes, so nothing can tell one frame from the last and skip it.
  ++shade_;
  SDL_SetRenderDrawColor(renderer_, shade_, 96, 160, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

}  // namespace marble::bench
