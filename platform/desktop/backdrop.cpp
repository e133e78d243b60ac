#include "platform/desktop/backdrop.h"

#include <algorithm>
#include <cmath>

namespace marble::desktop {

namespace {
constexpr int kBlurPixels = 12;  // across the blurred picture's shorter side
constexpr Uint8 kDim = 140;      // of 255: how bright the bars stay
}  // namespace

Backdrop::~Backdrop() {
  for (Target* t : {&frame_, &half_, &small_})
    if (t->texture) SDL_DestroyTexture(t->texture);
}

SDL_Texture* Backdrop::Sized(Target& target, int width, int height) {
  if (target.texture && target.width == width && target.height == height) return target.texture;
  if (target.texture) SDL_DestroyTexture(target.texture);
  target = {SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height), width, height};
  if (target.texture) SDL_SetTextureScaleMode(target.texture, SDL_ScaleModeLinear);
  return target.texture;
}

SDL_Texture* Backdrop::FrameTarget(int width, int height, bool& made) {
  made = !frame_.texture || frame_.width != width || frame_.height != height;
  SDL_Texture* frame = Sized(frame_, width, height);
  if (frame) SDL_SetRenderTarget(renderer_, frame);
  return frame;
}

void Backdrop::Present(const Presentation& fit, SDL_Rect at) {
  const PixelRect& game = fit.game();
  // Shrinking in two steps keeps more of the picture than one big jump, which would pick a few
  // pixels and flicker as the scene moves.
  const float scale = static_cast<float>(kBlurPixels) / static_cast<float>(std::min(game.width, game.height));
  const int smallW = std::max(1, static_cast<int>(std::lround(game.width * scale)));
  const int smallH = std::max(1, static_cast<int>(std::lround(game.height * scale)));
  SDL_Texture* half = Sized(half_, std::max(smallW, game.width / 4), std::max(smallH, game.height / 4));
  SDL_Texture* small = Sized(small_, smallW, smallH);
  if (half && small) {
    SDL_SetRenderTarget(renderer_, half);
    SDL_RenderCopy(renderer_, frame_.texture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, small);
    SDL_RenderCopy(renderer_, half, nullptr, nullptr);
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (half && small) {
    // The blurred frame covers the window, keeping its shape, so the colours line up with the game's.
    const float cover = std::max(static_cast<float>(fit.windowWidth()) / static_cast<float>(game.width),
                                 static_cast<float>(fit.windowHeight()) / static_cast<float>(game.height));
    const int coverW = static_cast<int>(std::ceil(game.width * cover)), coverH = static_cast<int>(std::ceil(game.height * cover));
    const SDL_Rect behind{(fit.windowWidth() - coverW) / 2, (fit.windowHeight() - coverH) / 2, coverW, coverH};
    SDL_SetTextureColorMod(small, kDim, kDim, kDim);
    SDL_RenderCopy(renderer_, small, nullptr, &behind);
  }
  SDL_RenderCopy(renderer_, frame_.texture, nullptr, &at);
}

}  // namespace marble::desktop
