#pragma once
// A frame's drawing as data: the painter lists its copies and fills, and the compositor draws
// them. Kept from one frame to the next, the list tells what changed: a frame that shows what the
// last one did is not drawn at all, and the run of copies at the bottom that stayed the same (the
// sky and the still scenery under whatever moves) is composited once into one opaque picture of
// the screen, drawn with a single plain copy each frame until something in it changes. Where the
// renderer keeps its picture from one frame to the next (SDL's software renderer draws into the
// window's own pixels), only the parts of the screen that changed are drawn again.

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "platform/desktop/tinted_copies.h"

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
  explicit FrameCompositor(SDL_Renderer* renderer);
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
  std::size_t composited() const { return members_; }
  // The pixels the last frame drew again, out of the screen's, for tests and benchmarks.
  long long redrawnPixels() const { return redrawn_; }
  // The tinted textures drawn from copies with their tint baked in, for tests.
  const TintedCopies& tints() const { return tints_; }
  // The frames drawn whole from the whole picture and the moving copies' rooms, for tests.
  long long fromWhole() const { return fromWhole_; }
  // The copies the last drawn frame turned as it drew them (SDL turns the whole texture each time).
  int turnedCopies() const { return turned_; }

 private:
  void Run(const DrawOp& op);
  // Copies `part` of `picture` to the same place on the screen.
  void CopyPicture(SDL_Texture* picture, const SDL_Rect& part);
  // Picks the copies the picture is to hold (`lift`: settled copies above ones left out too) and
  // returns how many; Composite then makes the picture of them.
  std::size_t Choose(const std::vector<DrawOp>& ops, bool lift);
  void Composite(const std::vector<DrawOp>& ops);
  // Whether the picture shows what its copies in `ops` would, with the rest drawn over it.
  bool PictureHolds(const std::vector<DrawOp>& ops) const;
  bool InPicture(std::size_t i) const { return i < inPicture_.size() && inPicture_[i]; }
  // The screen's parts where `ops` and the last frame's differ; false when that is most of it.
  bool FindChanges(const std::vector<DrawOp>& ops);
  void DrawParts(const std::vector<DrawOp>& ops, bool backdrop);
  // The whole picture: every still copy, those above a moving one too, with the room each moving
  // copy was given. A frame drawn whole is then one copy of it and those rooms drawn from the
  // bottom, clipped: a translucent layer over the whole room is not blended again every frame.
  void CompositeWhole(const std::vector<DrawOp>& ops, bool backdrop);
  bool WholeHolds(const std::vector<DrawOp>& ops) const;

  SDL_Renderer* renderer_;
  std::vector<DrawOp> last_;
  std::vector<SDL_Rect> changed_;  // reused
  std::vector<int> steady_;        // frames each copy has stayed as it is
  std::vector<SDL_Rect> sweep_;    // where each copy has been since the list last changed length
  // The composited picture: the list it was made from, which of its copies it holds, the room
  // each copy left out was given to move in, and how many it holds.
  std::vector<DrawOp> pictureOps_;
  std::vector<char> inPicture_, chosen_;
  std::vector<SDL_Rect> guards_, blockers_;
  std::size_t members_ = 0;
  long long frame_ = 0, composedAt_ = 0;  // drawn frames
  bool settled_ = false;                  // a copy has settled since the picture was last chosen
  SDL_Texture* backdrop_ = nullptr;
  SDL_Texture* whole_ = nullptr;
  std::vector<DrawOp> wholeOps_;
  std::vector<char> inWhole_;
  std::vector<SDL_Rect> wholeGuards_, rooms_;
  bool wholeMade_ = false;
  long long wholeAt_ = 0, fromWhole_ = 0;  // drawn frame the whole picture was last tried
  TintedCopies tints_;
  bool baking_ = false;  // this frame draws tinted copies from their baked textures
  std::uint32_t pictureFormat_ = SDL_PIXELFORMAT_ARGB8888;  // the composited picture's
  int width_ = 0, height_ = 0;
  std::uint64_t textures_ = 0;
  bool alwaysDraw_ = false;
  bool keepsPicture_ = false;  // the renderer's picture stays as the last frame left it
  long long redrawn_ = 0;
  int turned_ = 0;
};

}  // namespace marble::desktop
