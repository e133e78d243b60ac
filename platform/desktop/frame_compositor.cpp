#include "platform/desktop/frame_compositor.h"

#include <algorithm>
#include <cmath>

namespace marble::desktop {

namespace {

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool Same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool Same(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Below this many unchanged copies at the bottom, compositing them saves nothing: the sky alone
// is one opaque copy already.
constexpr std::size_t kFewestComposited = 2;

// Frames a copy must stay as it is before it goes into the composited picture (a second at 60
// frames a second): a piece that bobs a pixel now and then stays out of it.
constexpr int kSettledFrames = 60;

// Past this many changed parts they are drawn as the one box around them all.
constexpr std::size_t kMostParts = 6;

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

// The whole pixels a copy or fill may touch, with a pixel to spare for the renderer's rounding;
// a turned copy may reach anywhere within the circle around its box.
SDL_Rect Reach(const DrawOp& op) {
  SDL_FRect box = op.target;
  if (op.kind == DrawOp::Kind::CopyTurned && op.angle != 0) {
    const float radius = std::hypot(box.w, box.h) / 2;
    const float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
    box = {cx - radius, cy - radius, 2 * radius, 2 * radius};
  }
  const int left = static_cast<int>(std::floor(box.x)) - 1, top = static_cast<int>(std::floor(box.y)) - 1;
  const int right = static_cast<int>(std::ceil(box.x + box.w)) + 1, bottom = static_cast<int>(std::ceil(box.y + box.h)) + 1;
  return {left, top, right - left, bottom - top};
}

// Parts that overlap, or whose box wastes little, become one; too many become their box.
void MergeParts(std::vector<SDL_Rect>& parts) {
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t a = 0; a < parts.size() && !merged; ++a)
      for (std::size_t b = a + 1; b < parts.size() && !merged; ++b) {
        const SDL_Rect both = Union(parts[a], parts[b]);
        if (SDL_HasIntersection(&parts[a], &parts[b]) || Area(both) * 3 <= (Area(parts[a]) + Area(parts[b])) * 4) {
          parts[a] = both;
          parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(b));
          merged = true;
        }
      }
  }
  if (parts.size() > kMostParts) {
    SDL_Rect all = parts.front();
    for (const SDL_Rect& part : parts) all = Union(all, part);
    parts.assign(1, all);
  }
}

}  // namespace

bool DrawOp::operator==(const DrawOp& other) const {
  return kind == other.kind && texture == other.texture && wholeSource == other.wholeSource &&
         (wholeSource || Same(source, other.source)) && Same(target, other.target) && angle == other.angle &&
         flip == other.flip && Same(tint, other.tint);
}

FrameCompositor::FrameCompositor(SDL_Renderer* renderer) : renderer_(renderer), tints_(renderer) {
  SDL_RendererInfo info;
  keepsPicture_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // SDL's software renderer copies a picture of the window's own pixel format with a plain
  // memory copy; any other format goes through a loop that converts pixel by pixel.
  if (keepsPicture_) {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    pictureFormat_ = window ? SDL_GetWindowPixelFormat(window) : static_cast<std::uint32_t>(SDL_PIXELFORMAT_RGB888);
    if (pictureFormat_ == SDL_PIXELFORMAT_UNKNOWN) pictureFormat_ = SDL_PIXELFORMAT_RGB888;
  }
}

FrameCompositor::~FrameCompositor() {
  if (backdrop_) SDL_DestroyTexture(backdrop_);
  if (whole_) SDL_DestroyTexture(whole_);
}

void FrameCompositor::Forget() {
  last_.clear();
  sweep_.clear();
  members_ = 0;
  wholeMade_ = false;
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
    case DrawOp::Kind::CopyTurned: {
      SDL_Texture* texture = op.texture;
      SDL_Color tint = op.tint;
      if (SDL_Texture* baked = baking_ ? tints_.Find(texture, tint) : nullptr) {
        texture = baked;
        tint = {255, 255, 255, 255};
      }
      SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
      SDL_SetTextureAlphaMod(texture, tint.a);
      if (op.kind == DrawOp::Kind::CopyTurned) {
        if (op.angle != 0) ++turned_;
        SDL_RenderCopyExF(renderer_, texture, source, &op.target, op.angle, nullptr, op.flip);
      } else {
        // Whole pixels go through the integer copy, which blits one to one when the sizes agree.
        const SDL_Rect whole{static_cast<int>(op.target.x), static_cast<int>(op.target.y), static_cast<int>(op.target.w),
                             static_cast<int>(op.target.h)};
        const bool onPixels = whole.x == op.target.x && whole.y == op.target.y && whole.w == op.target.w &&
                              whole.h == op.target.h;
        if (onPixels) SDL_RenderCopy(renderer_, texture, source, &whole);
        else SDL_RenderCopyF(renderer_, texture, source, &op.target);
      }
      return;
    }
  }
}

void FrameCompositor::CopyPicture(SDL_Texture* picture, const SDL_Rect& part) {
  // SDL copies rows whose width and start fall on its streaming stores' alignment with stores that
  // bypass the cache, and the blending that follows then reads every pixel back from memory; an
  // odd width goes through an ordinary memory copy that leaves the pixels in the cache.
  if (part.w % 2 == 0 && part.w > 1) {
    const SDL_Rect edge{part.x, part.y, 1, part.h}, rest{part.x + 1, part.y, part.w - 1, part.h};
    SDL_RenderCopy(renderer_, picture, &edge, &edge);
    SDL_RenderCopy(renderer_, picture, &rest, &rest);
    return;
  }
  SDL_RenderCopy(renderer_, picture, &part, &part);
}

std::size_t FrameCompositor::Choose(const std::vector<DrawOp>& ops, bool lift) {
  // A settled copy goes into the picture, under everything drawn over it each frame, when no copy
  // left out below it may reach any of its pixels: it then looks the same whichever is drawn first.
  chosen_.assign(ops.size(), 0);
  blockers_.clear();
  std::size_t count = 0;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    bool in = steady_[i] >= kSettledFrames && (lift || blockers_.empty());
    if (in) {
      const SDL_Rect reach = Reach(ops[i]);
      for (const SDL_Rect& blocker : blockers_)
        if (SDL_HasIntersection(&blocker, &reach)) {
          in = false;
          break;
        }
    }
    chosen_[i] = in;
    if (in) ++count;
    else blockers_.push_back(sweep_[i]);
  }
  return count;
}

void FrameCompositor::Composite(const std::vector<DrawOp>& ops) {
  pictureOps_.clear();
  members_ = 0;
  if (!backdrop_) {
    backdrop_ = SDL_CreateTexture(renderer_, pictureFormat_, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!backdrop_) return;
    SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, backdrop_) != 0) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (std::size_t i = 0; i < ops.size(); ++i)
    if (chosen_[i]) Run(ops[i]);
  SDL_SetRenderTarget(renderer_, previous);  // the window's viewport comes back with it
  pictureOps_.assign(ops.begin(), ops.end());
  inPicture_.assign(chosen_.begin(), chosen_.end());
  guards_.assign(sweep_.begin(), sweep_.end());
  members_ = static_cast<std::size_t>(std::count(inPicture_.begin(), inPicture_.end(), 1));
  composedAt_ = frame_;
}

bool FrameCompositor::PictureHolds(const std::vector<DrawOp>& ops) const {
  if (members_ == 0) return false;
  const std::size_t made = pictureOps_.size();
  for (std::size_t i = 0; i < made; ++i)
    if (inPicture_[i] && (i >= ops.size() || !(ops[i] == pictureOps_[i]))) return false;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (InPicture(i)) continue;
    // A copy left out may move within the room it was given, or anywhere that misses the picture's
    // copies above it; copies added on top (a burst of confetti) miss them all.
    const SDL_Rect reach = Reach(ops[i]);
    SDL_Rect within;
    if (i < made && SDL_IntersectRect(&reach, &guards_[i], &within) && Same(within, reach)) continue;
    for (std::size_t j = i + 1; j < made; ++j) {
      if (!inPicture_[j]) continue;
      const SDL_Rect member = Reach(pictureOps_[j]);
      if (SDL_HasIntersection(&member, &reach)) return false;
    }
  }
  return true;
}

bool FrameCompositor::Draw(const std::vector<DrawOp>& ops, int width, int height, std::uint64_t textures, bool plain) {
  if (width != width_ || height != height_) {
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    if (whole_) SDL_DestroyTexture(whole_);
    backdrop_ = whole_ = nullptr;
    tints_.Clear();
    width_ = width;
    height_ = height;
    Forget();
  }
  if (textures != textures_) {
    textures_ = textures;
    Forget();
    tints_.Clear();
  }
  baking_ = false;
  if (plain) {
    Forget();
    for (const DrawOp& op : ops) Run(op);
    return true;
  }
  if (!alwaysDraw_ && !last_.empty() && ops == last_) {
    // Every copy stayed as it is for one more frame, though nothing is drawn.
    for (int& frames : steady_) settled_ = ++frames == kSettledFrames || settled_;
    return false;
  }
  turned_ = 0;
  // The software renderer blends a tinted copy the slowest way; a graphics card tints for free.
  baking_ = keepsPicture_;
  bool baked = false;
  if (baking_)
    for (const DrawOp& op : ops)
      if (op.kind != DrawOp::Kind::Fill) baked = tints_.Use(op.texture, op.tint) || baked;
  // A baked copy blends a level or so away from the tinted one: the picture and the screen are
  // made again whole, so that no part of them is left the way the tinted copy drew it.
  if (baked) {
    members_ = 0;
    wholeMade_ = false;
  }

  // How many frames each copy has stayed as it is at its place in the list, and where it went.
  // Copies added on top leave the places below as they were; copies gone may have moved them.
  if (ops.size() < last_.size()) sweep_.clear();
  steady_.resize(ops.size(), 0);
  sweep_.resize(ops.size(), SDL_Rect{0, 0, 0, 0});
  for (std::size_t i = 0; i < ops.size(); ++i) {
    steady_[i] = i < last_.size() && ops[i] == last_[i] ? steady_[i] + 1 : 0;
    settled_ = steady_[i] == kSettledFrames || settled_;
    const SDL_Rect reach = Reach(ops[i]);
    sweep_[i] = SDL_RectEmpty(&sweep_[i]) ? reach : Union(sweep_[i], reach);
  }
  ++frame_;
  bool backdrop = PictureHolds(ops);
  // Composite again when the picture no longer holds, or a copy has settled. Copies above one
  // that moves are lifted into it only while the picture is not being made again and again (a
  // piece dragged across the screen): then it is the run of settled copies at the bottom.
  if (!backdrop || settled_) {
    settled_ = false;
    const bool lift = frame_ - composedAt_ > kSettledFrames;
    const std::size_t chosen = Choose(ops, lift);
    if (chosen >= kFewestComposited && (!backdrop || chosen > members_)) Composite(ops);
    backdrop = members_ > 0 && PictureHolds(ops);
  }
  if (keepsPicture_ && !alwaysDraw_ && !last_.empty() && !baked && FindChanges(ops)) {
    DrawParts(ops, backdrop);
  } else {
    const SDL_Rect screen{0, 0, width_, height_};
    // Tried again a second after the last try, so a piece dragged about does not remake it each frame.
    if (keepsPicture_ && !baked && !WholeHolds(ops) && frame_ - wholeAt_ > kSettledFrames) CompositeWhole(ops, backdrop);
    if (keepsPicture_ && WholeHolds(ops)) {
      CopyPicture(whole_, screen);
      ++fromWhole_;
      std::swap(changed_, rooms_);
      DrawParts(ops, backdrop);
      std::swap(changed_, rooms_);
    } else {
      if (backdrop) CopyPicture(backdrop_, screen);
      for (std::size_t i = 0; i < ops.size(); ++i)
        if (!backdrop || !InPicture(i)) Run(ops[i]);
    }
    redrawn_ = static_cast<long long>(width_) * height_;
  }
  last_.assign(ops.begin(), ops.end());
  if (baking_) tints_.EndFrame();
  return true;
}

bool FrameCompositor::FindChanges(const std::vector<DrawOp>& ops) {
  // A pixel looks as it did when every copy that covers it is the same copy at the same place in
  // the list: so wherever a copy differs from the last frame's at its place, both are drawn again.
  changed_.clear();
  const SDL_Rect screen{0, 0, width_, height_};
  const std::size_t count = std::max(ops.size(), last_.size());
  for (std::size_t i = 0; i < count; ++i) {
    const bool inNew = i < ops.size(), inLast = i < last_.size();
    if (inNew && inLast && ops[i] == last_[i]) continue;
    const DrawOp* now = inNew ? &ops[i] : nullptr;
    const DrawOp* before = inLast ? &last_[i] : nullptr;
    for (const DrawOp* op : {now, before}) {
      if (!op) continue;
      SDL_Rect part;
      const SDL_Rect reach = Reach(*op);
      if (SDL_IntersectRect(&reach, &screen, &part)) changed_.push_back(part);
    }
  }
  MergeParts(changed_);
  long long area = 0;
  for (const SDL_Rect& part : changed_) area += Area(part);
  // Most of the screen: drawing it whole costs less than the clipping.
  return area * 10 < Area(screen) * 7;
}

void FrameCompositor::DrawParts(const std::vector<DrawOp>& ops, bool backdrop) {
  redrawn_ = 0;
  for (const SDL_Rect& part : changed_) {
    SDL_RenderSetClipRect(renderer_, &part);
    if (backdrop) CopyPicture(backdrop_, part);
    for (std::size_t i = 0; i < ops.size(); ++i) {
      if (backdrop && InPicture(i)) continue;
      const SDL_Rect reach = Reach(ops[i]);
      if (SDL_HasIntersection(&reach, &part)) Run(ops[i]);
    }
    redrawn_ += Area(part);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void FrameCompositor::CompositeWhole(const std::vector<DrawOp>& ops, bool backdrop) {
  wholeMade_ = false;
  wholeAt_ = frame_;
  const SDL_Rect screen{0, 0, width_, height_};
  rooms_.clear();
  inWhole_.assign(ops.size(), 1);
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (steady_[i] >= kSettledFrames) continue;
    inWhole_[i] = 0;
    SDL_Rect room;
    if (SDL_IntersectRect(&sweep_[i], &screen, &room)) rooms_.push_back(room);
  }
  MergeParts(rooms_);
  long long area = 0;
  for (const SDL_Rect& room : rooms_) area += Area(room);
  // Nothing moves, or the rooms take half the screen: the picture would save little.
  if (rooms_.empty() || area * 2 > Area(screen)) return;
  if (!whole_) {
    whole_ = SDL_CreateTexture(renderer_, pictureFormat_, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!whole_) return;
    SDL_SetTextureBlendMode(whole_, SDL_BLENDMODE_NONE);
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, whole_) != 0) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (backdrop) CopyPicture(backdrop_, screen);
  for (std::size_t i = 0; i < ops.size(); ++i)
    if (inWhole_[i] && !(backdrop && InPicture(i))) Run(ops[i]);
  SDL_SetRenderTarget(renderer_, previous);
  wholeOps_.assign(ops.begin(), ops.end());
  wholeGuards_.assign(sweep_.begin(), sweep_.end());
  wholeMade_ = true;
}

bool FrameCompositor::WholeHolds(const std::vector<DrawOp>& ops) const {
  // Copies added or gone may have moved the rest; a moving copy must keep to its room.
  if (!wholeMade_ || ops.size() != wholeOps_.size()) return false;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (inWhole_[i]) {
      if (!(ops[i] == wholeOps_[i])) return false;
      continue;
    }
    const SDL_Rect reach = Reach(ops[i]);
    SDL_Rect within;
    if (!SDL_IntersectRect(&reach, &wholeGuards_[i], &within) || !Same(within, reach)) return false;
  }
  return true;
}

}  // namespace marble::desktop
