#pragma once
// A frame's drawing as data: the painter lists its copies and fills, and the compositor draws
// them. Kept from one frame to the next, the list tells what changed: a frame that shows what the
// last one did is not drawn at all, and the run of copies at the bottom that stayed the same (the
// sky and the still scenery under whatever moves) is composited once into one opaque picture of
// the screen, drawn with a single plain copy each frame until something in it changes.

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace marble::desktop {

struct DrawOp {
  enum class Kind : std::uint8_t { Copy, CopyTurned, Fill };
  Kind kind = Kind::Copy;
  SDL_Texture* texture = nullptr;  // Fill: none
  bool wholeSource = true;
  SDL_Rect source{0, 0, 0, 0};
  SDL_FRect target{0, 0, 0, 0};
  double angle = 0;  // CopyTurned: degrees clockwise
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color tint{255, 255, 255, 255};  // Fill: the colour

  bool operator==(const DrawOp& other) const;
};

class FrameCompositor {
 public:
  explicit FrameCompositor(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~FrameCompositor();
  FrameCompositor(const FrameCompositor&) = delete;
  FrameCompositor& operator=(const FrameCompositor&) = delete;

  // Draws a frame of `width` x `height` pixels into the renderer's viewport. `textures` counts
  // the textures dropped so far: once it moves, no copy of an earlier frame can be trusted.
  // Returns false when the frame is the last one again and nothing was drawn; `plain` draws
  // every copy as it comes (the way the frame would look without any of this).
  bool Draw(const std::vector<DrawOp>& ops, int width, int height, std::uint64_t textures, bool plain);
  // The next frame is drawn in full (the window was uncovered, the screen changed size).
  void Forget();

  // Draws a frame even when it is the last one again, as a frame with something moving must be:
  // what a drawn frame costs, for benchmarks.
  void SetAlwaysDraw(bool always) { alwaysDraw_ = always; }

  // How many copies the composited picture holds, for tests.
  std::size_t composited() const { return backdropOps_.size(); }

 private:
  void Run(const DrawOp& op);
  void Composite(const std::vector<DrawOp>& ops, std::size_t count);

  SDL_Renderer* renderer_;
  std::vector<DrawOp> last_, backdropOps_;
  SDL_Texture* backdrop_ = nullptr;
  int width_ = 0, height_ = 0;
  std::uint64_t textures_ = 0;
  bool alwaysDraw_ = false;
};

}  // namespace marble::desktop
