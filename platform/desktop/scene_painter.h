#pragma once
// Draws a frame's draw list with an SDL renderer: sprites from their cached textures (tinted,
// turned, filled from the left, pulsing or bobbing as their style says), text labels, and the
// confetti of a playing win effect. It does as little as it can per frame: a sprite that keeps
// its size from one frame to the next is drawn one to one from a texture of exactly its size
// (turned and mirrored already, cut to the screen when far larger), and the sky is one opaque
// copy. A sprite that keeps its size while its turn swings (a head nodding) is drawn from copies
// turned once, at turns a fraction of a degree apart. Only a sprite whose size changes, or one
// that turns round and round, is scaled and turned as it is drawn.

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/desktop/confetti.h"
#include "platform/desktop/draw_list.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/frame_compositor.h"
#include "platform/desktop/sprite_library.h"
#include "platform/desktop/texture_cache.h"

namespace marble::desktop {

class ScenePainter {
 public:
  explicit ScenePainter(SDL_Renderer* renderer);

  // Draws the open scenes of the engine into the renderer's current viewport; false when they
  // show what the last frame did, which is on screen already and is not drawn again.
  bool Paint(engine::Engine& engine);
  // After the game screen changed size: textures of the old sizes go.
  void ScreenResized() {
    textures_.Clear();
    compositor_.Forget();
  }
  // The next frame is drawn in full even if nothing changed (the window was uncovered, cleared).
  void Forget() { compositor_.Forget(); }
  // Spreads the painting of new textures over frames: a frame that has spent `budget` painting
  // leaves the rest for the next ones and is not shown (the last one stays on screen), for at
  // most a few frames in a row. Off unless set (every texture is painted when first drawn), so
  // that the same run draws the same pictures.
  void SetPaintBudget(std::optional<std::chrono::milliseconds> budget) { budget_ = budget; }
  // How many frames in a row were left for later so far.
  int framesLeft() const { return framesLeft_; }
  // Draws every sprite scaled and turned as it comes, with none of the shortcuts: what the
  // shortcuts must look like, for tests.
  void SetPlain(bool plain) { plain_ = plain; }
  const FrameCompositor& compositor() const { return compositor_; }
  FrameCompositor& compositor() { return compositor_; }

  const TextureCache& textures() const { return textures_; }

 private:
  void PaintBackground(int width, int height);
  void PaintSprite(engine::Engine& engine, const DrawItem& item, double seconds);
  bool PaintSwingingSprite(const DrawItem& item, const SpriteStyle& style, engine::Vec2 size, engine::Vec2 center,
                           SDL_RendererFlip flip);
  void PaintChangingSprite(const DrawItem& item, const SpriteStyle& style, engine::Vec2 size, engine::Vec2 center,
                           SDL_RendererFlip flip, engine::Vec2 paintedSize);
  void PaintFilled(SDL_Texture* texture, engine::Color tint, const SDL_FRect& box, float fill);
  void Copy(SDL_Texture* texture, engine::Color tint, const SDL_FRect& target, const SDL_Rect* source = nullptr);
  void CopyTurned(SDL_Texture* texture, engine::Color tint, const SDL_FRect& target, double angle, SDL_RendererFlip flip);
  void PaintText(const DrawItem& item);
  void PaintParticles(const DrawItem& item, float screenHeight);

  // Where each sprite was drawn last frame, to tell a still one from one that moves or grows.
  struct Place {
    const engine::GameObject* object;
    const std::string* sprite;
    engine::Vec2 size, center;
    float angle;
    bool operator<(const Place& other) const {
      const auto key = [](const Place& p) {
        return std::pair(reinterpret_cast<std::uintptr_t>(p.object), reinterpret_cast<std::uintptr_t>(p.sprite));
      };
      return key(*this) < key(other);
    }
  };
  struct Steadiness {
    bool sized;   // the same size and turn as last frame
    bool placed;  // and the same place
    bool sameSize;  // the same size, whatever the turn
    float turnedBy;  // degrees turned since last frame, either way
  };
  Steadiness Track(const DrawItem& item, engine::Vec2 size, engine::Vec2 center);

  SDL_Rect screen_{0, 0, 0, 0};
  std::vector<Place> places_, lastPlaces_;  // reused from frame to frame
  Fonts fonts_;
  SpriteLibrary sprites_;
  TextureCache textures_;
  DrawList list_;
  std::vector<ConfettiPiece> pieces_;
  std::vector<DrawOp> ops_;  // this frame's drawing, reused
  FrameCompositor compositor_;
  bool plain_ = false;
  // A renderer on a graphics card turns a texture as it draws it at no cost: turned copies,
  // which spare the software renderer that work, would only take memory there.
  bool turnsAsItDraws_ = false;
  std::optional<std::chrono::milliseconds> budget_;
  int framesLeft_ = 0;
};

}  // namespace marble::desktop
