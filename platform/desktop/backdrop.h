#pragma once
// The bars beside the game screen when the window is not of a phone's or tablet's shape. They show
// the game's own frame, shrunk to a few pixels and stretched back over the whole window, then
// darkened: the level's colours, blurred and calm, instead of a black frame around the game.

#include <SDL2/SDL.h>

#include "platform/desktop/presentation.h"

namespace marble::desktop {

class Backdrop {
 public:
  explicit Backdrop(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  // The texture a frame of the game screen's size is drawn into, made the render target; nullptr
  // when the renderer cannot draw into textures (the game is then drawn straight into the window
  // over plain bars). `made` tells that the texture is new, so holds no earlier frame.
  SDL_Texture* FrameTarget(int width, int height, bool& made);
  // Draws the window: the blurred frame behind, the sharp frame at `at`, pushed by the shake.
  void Present(const Presentation& fit, SDL_Rect at);

 private:
  struct Target {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  SDL_Texture* Sized(Target& target, int width, int height);

  SDL_Renderer* renderer_;
  Target frame_, half_, small_;  // the frame, and two steps down to the blur's few pixels
};

}  // namespace marble::desktop
