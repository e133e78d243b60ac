#include "platform/desktop/frame_compositor.h"

#include <algorithm>

namespace marble::desktop {

namespace {

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool Same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool Same(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Below this many unchanged copies at the bottom, compositing them saves nothing: the sky alone
// is one opaque copy already.
constexpr std::size_t kFewestComposited = 2;

}  // namespace

bool DrawOp::operator==(const DrawOp& other) const {
  return kind == other.kind && texture == other.texture && wholeSource == other.wholeSource &&
         (wholeSource || Same(source, other.source)) && Same(target, other.target) && angle == other.angle &&
         flip == other.flip && Same(tint, other.tint);
}

FrameCompositor::~FrameCompositor() {
  if (backdrop_) SDL_DestroyTexture(backdrop_);
}

void FrameCompositor::Forget() {
  last_.clear();
  backdropOps_.clear();
}

void FrameCompositor::Run(const DrawOp& op) {
  const SDL_Rect* source = op.wholeSource ? nullptr : &op.source;
  switch (op.kind) {
    case DrawOp::Kind::Fill:
      SDL_SetRenderDrawColor(renderer_, op.tint.r, op.tint.g, op.tint.b, op.tint.a);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_RenderFillRectF(renderer_, &op.target);
      return;
    case DrawOp::Kind::Copy:
    case DrawOp::Kind::CopyTurned:
      SDL_SetTextureColorMod(op.texture, op.tint.r, op.tint.g, op.tint.b);
      SDL_SetTextureAlphaMod(op.texture, op.tint.a);
      if (op.kind == DrawOp::Kind::CopyTurned) {
        SDL_RenderCopyExF(renderer_, op.texture, source, &op.target, op.angle, nullptr, op.flip);
      } else {
        // Whole pixels go through the integer copy, which blits one to one when the sizes agree.
        const SDL_Rect whole{static_cast<int>(op.target.x), static_cast<int>(op.target.y), static_cast<int>(op.target.w),
                             static_cast<int>(op.target.h)};
        const bool onPixels = whole.x == op.target.x && whole.y == op.target.y && whole.w == op.target.w &&
                              whole.h == op.target.h;
        if (onPixels) SDL_RenderCopy(renderer_, op.texture, source, &whole);
        else SDL_RenderCopyF(renderer_, op.texture, source, &op.target);
      }
      return;
  }
}

void FrameCompositor::Composite(const std::vector<DrawOp>& ops, std::size_t count) {
  backdropOps_.clear();
  if (!backdrop_) {
    backdrop_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!backdrop_) return;
    SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, backdrop_) != 0) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (std::size_t i = 0; i < count; ++i) Run(ops[i]);
  SDL_SetRenderTarget(renderer_, previous);  // the window's viewport comes back with it
  backdropOps_.assign(ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(count));
}

bool FrameCompositor::Draw(const std::vector<DrawOp>& ops, int width, int height, std::uint64_t textures, bool plain) {
  if (width != width_ || height != height_) {
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    backdrop_ = nullptr;
    width_ = width;
    height_ = height;
    Forget();
  }
  if (textures != textures_) {
    textures_ = textures;
    Forget();
  }
  if (plain) {
    Forget();
    for (const DrawOp& op : ops) Run(op);
    return true;
  }
  if (!alwaysDraw_ && !last_.empty() && ops == last_) return false;

  const auto unchanged = static_cast<std::size_t>(
      std::mismatch(ops.begin(), ops.end(), last_.begin(), last_.end()).first - ops.begin());
  std::size_t kept = backdropOps_.size();
  bool backdrop = kept > 0 && kept <= ops.size() && std::equal(backdropOps_.begin(), backdropOps_.end(), ops.begin());
  // Composite again when what stayed the same reaches past the picture, or the picture no longer holds.
  if ((backdrop && unchanged > kept) || (!backdrop && unchanged >= kFewestComposited)) {
    Composite(ops, unchanged);
    kept = backdropOps_.size();
    backdrop = kept == unchanged && backdrop_;
  }
  std::size_t next = 0;
  if (backdrop) {
    const SDL_Rect screen{0, 0, width_, height_};
    SDL_RenderCopy(renderer_, backdrop_, nullptr, &screen);
    next = kept;
  }
  for (; next < ops.size(); ++next) Run(ops[next]);
  last_.assign(ops.begin(), ops.end());
  return true;
}

}  // namespace marble::desktop
