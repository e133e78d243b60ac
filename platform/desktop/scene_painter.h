#pragma once
// Draws a frame's draw list with an SDL renderer: sprites from their cached textures (tinted,
// turned, filled from the left, pulsing or bobbing as their style says), text labels, and the
// confetti of a playing win effect.

#include <SDL2/SDL.h>

#include <vector>

#include "platform/desktop/confetti.h"
#include "platform/desktop/draw_list.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/sprite_library.h"
#include "platform/desktop/texture_cache.h"

namespace marble::desktop {

class ScenePainter {
 public:
  explicit ScenePainter(SDL_Renderer* renderer);

  // Draws the open scenes of the engine into the renderer's current viewport.
  void Paint(engine::Engine& engine);
  // After the game screen changed size: textures of the old sizes go.
  void ScreenResized() { textures_.Clear(); }

  const TextureCache& textures() const { return textures_; }

 private:
  void PaintBackground(int width, int height);
  void PaintSprite(engine::Engine& engine, const DrawItem& item, double seconds);
  void PaintText(const DrawItem& item);
  void PaintParticles(const DrawItem& item, float screenHeight);

  SDL_Renderer* renderer_;
  Fonts fonts_;
  SpriteLibrary sprites_;
  TextureCache textures_;
  DrawList list_;
  std::vector<ConfettiPiece> pieces_;
};

}  // namespace marble::desktop
