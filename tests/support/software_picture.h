#pragma once
// A small picture drawn by SDL's software renderer, in a desktop window's pixel format, and
// sprites to draw on it: for tests of the drawing path that need no game data.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/desktop/frame_compositor.h"

namespace marble::testing {

class SoftwarePicture {
 public:
  explicit SoftwarePicture(int side) : side_(side) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGB888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~SoftwarePicture() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SoftwarePicture(const SoftwarePicture&) = delete;
  SoftwarePicture& operator=(const SoftwarePicture&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  int side() const { return side_; }
  std::uint32_t At(int x, int y) const {
    return static_cast<const std::uint32_t*>(surface_->pixels)[y * surface_->pitch / 4 + x];
  }
  // The largest channel difference from another picture of the same size.
  int Farthest(const SoftwarePicture& other) const {
    int most = 0;
    for (int y = 0; y < side_; ++y)
      for (int x = 0; x < side_; ++x)
        for (int shift : {0, 8, 16})
          most = std::max(most, std::abs(static_cast<int>(At(x, y) >> shift & 255) -
                                         static_cast<int>(other.At(x, y) >> shift & 255)));
    return most;
  }

 private:
  int side_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

enum class Coverage { Opaque, Transparent, SoftEdged };

// A 24 x 24 texture of stripes of colour: opaque throughout, transparent throughout, or a disc
// whose coverage falls off towards its edge. The caller destroys it.
inline SDL_Texture* StripedSprite(SDL_Renderer* renderer, Coverage coverage) {
  std::vector<std::uint32_t> pixels(24 * 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const std::uint32_t colour = (x / 6 % 2 ? 0xE04010u : 0x30C0F0u) ^ static_cast<std::uint32_t>(y * 3);
      const int dx = x - 12, dy = y - 12;
      std::uint32_t alpha = 255;
      if (coverage == Coverage::Transparent) alpha = 0;
      if (coverage == Coverage::SoftEdged)
        alpha = static_cast<std::uint32_t>(std::clamp(255 - (dx * dx + dy * dy) * 2, 0, 255));
      pixels[static_cast<std::size_t>(y * 24 + x)] = alpha << 24 | colour;
    }
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 24, 24);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), 24 * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// A square of plain green ground from the corner: the opaque bottom of a test frame.
inline desktop::DrawOp GroundFill(int side) {
  desktop::DrawOp ground;
  ground.kind = desktop::DrawOp::Kind::Fill;
  ground.target = {0, 0, static_cast<float>(side), static_cast<float>(side)};
  ground.tint = {90, 110, 70, 255};
  return ground;
}

}  // namespace marble::testing
