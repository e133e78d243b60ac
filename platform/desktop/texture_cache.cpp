/*
 * Paints sprites, labels and the sky into SDL textures when first asked for and hands the same
 * texture back while the request repeats. A sprite or label request builds a key and looks it up;
 * on a miss it asks MayPaint, then paints, uploads and stores the result, while a refusal there
 * gives no texture and marks the frame as leaving work. A frame runs from BeginFrame, which
 * restarts the budget, to EndFrame, which advances frame_ and drops old entries. Lookups stamp
 * entries with frame_, and eviction goes by that stamp. Returned textures stay the cache's own and
 * die when it drops them.
 */
#include "platform/desktop/texture_cache.h"

#include "platform/desktop/text_fit.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <malloc.h>
#include <numbers>

namespace marble::desktop {

namespace {

constexpr std::size_t kMostTextures = 4000;  // past this the cache starts over
// As the look comes at multiples of 300, an unused texture goes 601 to 900 frames after its last
// use: one last used in frame 299 goes at 900, one used in frame 300 stays until 1200.
constexpr long long kSweepEvery = 300;        // frames between looks for unused textures
constexpr long long kKeepUnused = 600;        // frames a texture may go undrawn and stay
// Bytes the textures and the decoded pictures may hold before the least recently drawn go, even
// if drawn lately: a long session must not grow without end.
constexpr std::size_t kMostTextureBytes = std::size_t{48} << 20;
// Applied to the file pictures and to the emoji separately, so together they may hold twice this.
constexpr std::size_t kMostPictureBytes = std::size_t{16} << 20;
// Turned copies a sprite that swings may keep at one size: a swing of a few degrees each way
// needs a few dozen.
constexpr int kMostTurnsKept = 64;
// Under a painting budget, a sprite of more pixels than two bands is painted a band at a time: a
// band of a level's backdrop takes a few milliseconds, the whole of it up to 45.
constexpr long long kBandPixels = 64 * 1024;

// Gives tightly packed RGBA bytes, whatever format the surface has. A null surface or a failed
// conversion gives an empty 0 × 0 image, which Upload turns into no texture. The surface stays the
// caller's to free.
Rgba8Image FromSurface(SDL_Surface* surface) {
  Rgba8Image image;
  if (!surface) return image;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  // Copied row by row, because a surface's pitch may be wider than its pixels while the image has
  // no gap between rows.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&image.pixels[static_cast<std::size_t>(y) * rgba->w * 4], static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace

// Must come before the frame's first request: the clock runs from here, so time spent on other
// work counts against the budget too, and clearing paintedThisFrame_ is what grants the frame its
// one guaranteed paint.
void TextureCache::BeginFrame(std::optional<std::chrono::milliseconds> budget) {
  frameStart_ = std::chrono::steady_clock::now();
  budget_ = budget;
  paintedThisFrame_ = leftForLater_ = false;
}

bool TextureCache::MayPaintNow() const {
  return !budget_ || !paintedThisFrame_ || std::chrono::steady_clock::now() - frameStart_ < *budget_;
}

// Ask once for each piece of work, just before doing it, as a yes uses up the guaranteed first
// paint. Work under way is not interrupted: with a budget of 8 ms, a first paint of 30 ms runs to
// its end and the next request is refused.
bool TextureCache::MayPaint() {
  if (!budget_ || !paintedThisFrame_ || std::chrono::steady_clock::now() - frameStart_ < *budget_) {
    paintedThisFrame_ = true;
    return true;
  }
  leftForLater_ = true;
  return false;
}

// Textures handed out earlier are dead after this, and the destructor runs it too, so the renderer
// must still exist then. Decoded pictures are kept, since they do not depend on the screen size.
void TextureCache::Clear() {
  DropUnfinished(std::numeric_limits<long long>::max());
  for (auto& [key, made] : sprites_made_)
    if (made.texture) SDL_DestroyTexture(made.texture);
  if (sky_.texture) SDL_DestroyTexture(sky_.texture);
  sky_ = {};
  // One step for the whole lot is enough: what matters to a reader of the count is that it
  // changed.
  ++dropped_;
  for (auto& [key, text] : labels_)
    if (text.texture) SDL_DestroyTexture(text.texture);
  sprites_made_.clear();
  labels_.clear();
}

// Call it once a frame, after the last draw. frame_ moves on before the sweep, which is why Sweep
// takes frame_ - 1 as the frame just drawn.
void TextureCache::EndFrame() {
  // Only between frames: the frame just drawn may have used any of them.
  if (sprites_made_.size() + labels_.size() > kMostTextures) Clear();
  if (++frame_ % kSweepEvery == 0) Sweep();
}

namespace {

// An estimate at four bytes a pixel. An entry without a texture counts as nothing, so it can leave
// by age but never helps to meet a byte budget.
std::size_t BytesOf(SDL_Texture* texture) {
  int width = 0, height = 0;
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return 0;
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// Drops the entries of `cache` last used before `oldest`, then the least recently used ones
// (never any used this frame) until their bytes are within `budget`; returns the bytes freed.
template <class Cache, class Bytes, class Free>
std::size_t Evict(Cache& cache, long long oldest, long long now, std::size_t budget, Bytes bytes, Free free) {
  // With a budget of 16 and entries of 10, 8 and 6 bytes last used in frames 5, 7 and now, 24
  // bytes are kept at first; dropping the one of frame 5 leaves 14 and the loop stops. Entries
  // used now count towards the total but are no candidates, so it may stay above the budget.
  std::size_t kept = 0, freed = 0;
  // Holding iterators across the erasures works because a std::map keeps the others valid; a hash
  // table or a vector would need another way.
  std::vector<std::pair<long long, typename Cache::iterator>> byAge;
  for (auto it = cache.begin(); it != cache.end();) {
    const std::size_t size = bytes(it->second);
    if (it->second.lastUsed < oldest) {
      free(it->second);
      freed += size;
      it = cache.erase(it);
      continue;
    }
    kept += size;
    if (it->second.lastUsed < now) byAge.emplace_back(it->second.lastUsed, it);
    ++it;
  }
  if (kept <= budget) return freed;
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [age, it] : byAge) {
    if (kept <= budget) break;
    // Measured before freeing: afterwards the texture can no longer be asked for its size.
    const std::size_t size = bytes(it->second);
    free(it->second);
    kept -= size;
    freed += size;
    cache.erase(it);
  }
  return freed;
}

}  // namespace

// A sprite left behind before its last band was painted (its level ended first) is not finished.
void TextureCache::DropUnfinished(long long oldest) {
  // dropped_ is left alone, as an unfinished texture has never been handed out and so is in no
  // drawn frame.
  for (auto it = unfinished_.begin(); it != unfinished_.end();) {
    if (it->second.lastUsed >= oldest) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.texture);
    it = unfinished_.erase(it);
  }
}

// Runs between frames, in an order that matters: sprites first, then labels with the bytes the
// sprites leave, then the pictures. The sky and the unfinished textures are outside the byte
// budgets.
void TextureCache::Sweep() {
  const long long oldest = frame_ - kKeepUnused, drawn = frame_ - 1;  // the frame just drawn
  DropUnfinished(oldest);
  const auto destroy = [this](auto& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    ++dropped_;
  };
  const auto textureBytes = [](const auto& entry) { return BytesOf(entry.texture); };
  // The labels share the textures' budget, counted after the sprites.
  std::size_t freed = Evict(sprites_made_, oldest, drawn, kMostTextureBytes, textureBytes, destroy);
  std::size_t spriteBytes = 0;
  for (const auto& [key, made] : sprites_made_) spriteBytes += BytesOf(made.texture);
  // Sprites holding 30 MiB leave the labels 18. If the sprites drawn just now exceed 48 MiB by
  // themselves, the min makes the rest 0 instead of letting the unsigned subtraction wrap to a
  // huge budget.
  freed += Evict(labels_, oldest, drawn, kMostTextureBytes - std::min(spriteBytes, kMostTextureBytes), textureBytes, destroy);
  const auto pictureBytes = [](const Picture& p) { return p.image.pixels.size(); };
  // Erasing the entry already releases a picture's pixels, so there is nothing more to free. A
  // picture is stamped when a sprite is painted with it, not when that sprite is drawn, so it may
  // go while the sprite's texture stays.
  const auto none = [](Picture&) {};
  freed += Evict(files_, oldest, drawn, kMostPictureBytes, pictureBytes, none);
  freed += Evict(emoji_, oldest, drawn, kMostPictureBytes, pictureBytes, none);
  // A level left behind frees megabytes at once: give them back to the system.
  if (freed >= (std::size_t{1} << 20)) malloc_trim(0);
}

// The result points into upload_, which the next call and Sky overwrite, so hand it to SDL at
// once.
const std::uint32_t* TextureCache::Converted(const Rgba8Image& image) {
  upload_.resize(static_cast<std::size_t>(image.width) * image.height);
  SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4,
                    SDL_PIXELFORMAT_ARGB8888, upload_.data(), image.width * 4);
  return upload_.data();
}

namespace {

// The pixels of a new texture are undefined until written, so a caller must fill it all before
// showing it.
SDL_Texture* SpriteTexture(SDL_Renderer* renderer, int width, int height) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

SDL_Texture* TextureCache::Upload(const Rgba8Image& image) {
  if (image.width <= 0 || image.height <= 0) return nullptr;
  SDL_Texture* texture = SpriteTexture(renderer_, image.width, image.height);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, Converted(image), image.width * 4);
  ++made_;
  return texture;
}

// The reference points into the map, whose entries do not move when others are added; it holds
// until a sweep drops the picture. Without a font, or when rendering fails, an empty picture is
// kept, so the attempt is not repeated at each painting.
const Rgba8Image& TextureCache::EmojiPicture(const std::string& glyphs) {
  if (auto it = emoji_.find(glyphs); it != emoji_.end()) {
    it->second.lastUsed = frame_;
    return it->second.image;
  }
  Rgba8Image picture;
  if (TTF_Font* font = fonts_.Emoji()) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, glyphs.c_str(), SDL_Color{255, 255, 255, 255});
    picture = FromSurface(surface);
    SDL_FreeSurface(surface);
  }
  return (emoji_[glyphs] = Picture{std::move(picture), frame_}).image;
}

// Works as EmojiPicture does, with an unreadable file also kept as an empty picture: the error is
// logged once for as long as that entry stays, not at each painting. `sprite` serves the message
// alone and is not part of the key.
const Rgba8Image& TextureCache::FilePicture(const std::string& name, const std::string& sprite) {
  if (auto it = files_.find(name); it != files_.end()) {
    it->second.lastUsed = frame_;
    return it->second.image;
  }
  Rgba8Image picture;
  engine::Engine& engine = engine::Engine::Current();
  const std::filesystem::path file = engine.assets().root() / name;
  if (SDL_Surface* surface = IMG_Load(file.c_str())) {
    picture = FromSurface(surface);
    SDL_FreeSurface(surface);
  } else {
    engine.WriteLog(engine::LogLevel::Error, "the picture " + file.string() + " of the sprite '" + sprite +
                                                 "' cannot be read: " + IMG_GetError());
  }
  return (files_[name] = Picture{std::move(picture), frame_}).image;
}

// Null means either no entry or an entry whose texture could not be made; SpritePart and Turned
// then try again. A hit is stamped as used, which keeps it from the sweep.
SDL_Texture* TextureCache::Find(std::string_view name, int width, int height, const SDL_Rect& shown, int turn) {
  const auto it = sprites_made_.find(SpriteKeyView(name, width, height, shown.x, shown.y, shown.w, shown.h, turn));
  if (it == sprites_made_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return it->second.texture;
}

SDL_Texture* TextureCache::Keep(std::string_view name, int width, int height, const SDL_Rect& shown, int turn,
                                SDL_Texture* texture) {
  sprites_made_[SpriteKey(std::string(name), width, height, shown.x, shown.y, shown.w, shown.h, turn)] = Made{texture, frame_};
  return texture;
}

// Layers are painted in the style's order, and within one layer the shape comes first, then the
// emoji, then the file's picture. The bitmap covers just the window, so a band or a visible part
// costs its own pixels and not the whole sprite's.
Rgba8Image TextureCache::PaintedImage(const SpriteStyle& style, const std::string& name, const PaintWindow& window) {
  Bitmap bitmap(window);
  for (const SpriteLayer& layer : style.layers) {
    bitmap.PaintShape(layer);
    if (!layer.emoji.empty()) bitmap.PaintPicture(layer, EmojiPicture(layer.emoji));
    if (!layer.image.empty()) bitmap.PaintPicture(layer, FilePicture(layer.image, name));
  }
  return bitmap.ToImage();
}

SDL_Texture* TextureCache::Painted(const SpriteStyle& style, const std::string& name, const PaintWindow& window) {
  return Upload(PaintedImage(style, name, window));
}

// Progress lives in unfinished_ under the key the finished sprite will have. Each call paints at
// least one band if MayPaint allows it, goes on while there is time, and after the last band moves
// the texture to sprites_made_. Until then null is returned, because the lower rows are still
// undefined. SpritePart has checked that `shown` is not empty, which the division by its width
// relies on.
SDL_Texture* TextureCache::PaintedInBands(const std::string& name, const SpriteStyle& style, int width, int height,
                                          const SDL_Rect& shown) {
  const SpriteKeyView key(name, width, height, shown.x, shown.y, shown.w, shown.h, 0);
  auto it = unfinished_.find(key);
  if (it == unfinished_.end()) {
    if (!MayPaint()) return nullptr;
    SDL_Texture* texture = SpriteTexture(renderer_, shown.w, shown.h);
    if (!texture) return nullptr;
    it = unfinished_.emplace(SpriteKey(std::string(name), width, height, shown.x, shown.y, shown.w, shown.h, 0),
                             Unfinished{texture, 0, frame_})
             .first;
  } else if (!MayPaint()) {
    // Stamped even when refused, so that a sprite still being asked for does not lose its finished
    // rows to the sweep.
    it->second.lastUsed = frame_;
    return nullptr;
  }
  Unfinished& unfinished = it->second;
  unfinished.lastUsed = frame_;
  // Rows are painted independently of each other, so the bands make the same picture as one pass.
  const int bandRows = static_cast<int>(std::max<long long>(16, kBandPixels / shown.w));
  // The MayPaint above paid for the first band, so the loop asks only before a further one. At
  // 1920 pixels wide a band has 65536 / 1920 = 34 rows, and 1080 rows take 32 bands, the last of
  // 26.
  do {
    const int rows = std::min(bandRows, shown.h - unfinished.rowsDone);
    const Rgba8Image band =
        PaintedImage(style, name, {width, height, shown.x, shown.y + unfinished.rowsDone, shown.w, rows});
    const SDL_Rect where{0, unfinished.rowsDone, shown.w, rows};
    SDL_UpdateTexture(unfinished.texture, &where, Converted(band), shown.w * 4);
    unfinished.rowsDone += rows;
    ++bands_;
    if (unfinished.rowsDone >= shown.h) {
      // Taken out first, as erasing the entry ends the life of `unfinished`.
      SDL_Texture* texture = unfinished.texture;
      unfinished_.erase(it);
      ++made_;
      return Keep(name, width, height, shown, 0, texture);
    }
  } while (MayPaint());
  return nullptr;
}

SDL_Texture* TextureCache::Sprite(const std::string& name, const SpriteStyle& style, int width, int height) {
  // Clamped before the key is made, so every size beyond a limit shares one texture; a box of 0 ×
  // 5000 becomes 1 × 4096.
  width = std::clamp(width, 1, 4096);
  height = std::clamp(height, 1, 4096);
  return SpritePart(name, style, width, height, {0, 0, width, height});
}

// Takes the size as given, without Sprite's clamp. With a budget, 512 × 256 shown pixels are
// exactly two bands and still painted in one go; one row more goes band by band. Without a budget
// nothing is split.
SDL_Texture* TextureCache::SpritePart(const std::string& name, const SpriteStyle& style, int width, int height,
                                      const SDL_Rect& shown) {
  if (shown.w <= 0 || shown.h <= 0) return nullptr;
  if (SDL_Texture* found = Find(name, width, height, shown, 0)) return found;
  if (budget_ && static_cast<long long>(shown.w) * shown.h > 2 * kBandPixels)
    return PaintedInBands(name, style, width, height, shown);
  if (!MayPaint()) return nullptr;
  return Keep(name, width, height, shown, 0, Painted(style, name, {width, height, shown.x, shown.y, shown.w, shown.h}));
}

SDL_Texture* TextureCache::TurnedSprite(const std::string& name, const SpriteStyle& style, int width, int height,
                                        float degrees, SDL_RendererFlip flip, SDL_Point& turnedSize) {
  return Turned(name, style, width, height, degrees, flip, turnedSize, false);
}

SDL_Texture* TextureCache::SwingingSprite(const std::string& name, const SpriteStyle& style, int width, int height,
                                          float degrees, SDL_RendererFlip flip, SDL_Point& turnedSize) {
  return Turned(name, style, width, height, degrees, flip, turnedSize, true);
}

// Starting from the lowest possible turn, the walk meets the sprite's turns in a row and ends at
// the first foreign key. Turn 0, under which SpritePart keeps the upright picture, is not counted.
int TextureCache::TurnsKept(std::string_view name, int width, int height) const {
  // The keys of one sprite and size that hold the whole box are next to each other, by turn.
  const SpriteKeyView first(name, width, height, 0, 0, width, height, std::numeric_limits<int>::min());
  int kept = 0;
  for (auto it = sprites_made_.lower_bound(first); it != sprites_made_.end(); ++it) {
    const auto& [itName, itWidth, itHeight, x, y, w, h, turn] = it->first;
    if (itName != name || itWidth != width || itHeight != height || x != 0 || y != 0 || w != width || h != height) break;
    kept += turn != 0 ? 1 : 0;
  }
  return kept;
}

// Draws the upright picture, turned, into a texture of its own. `swinging` adds two early ways
// out, and these ask MayPaintNow so that the frame is not marked as leaving work; the MayPaint
// calls further on do mark it.
SDL_Texture* TextureCache::Turned(const std::string& name, const SpriteStyle& style, int width, int height, float degrees,
                                  SDL_RendererFlip flip, SDL_Point& turnedSize, bool swinging) {
  width = std::clamp(width, 1, 4096);
  height = std::clamp(height, 1, 4096);
  // The box that holds the turned sprite, with a pixel to spare for its smoothed edge.
  const double radians = degrees * std::numbers::pi / 180;
  const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
  // Set before any return, so the caller has the size even when it gets null. A 100 × 50 sprite at
  // 30 degrees needs 86.6 + 25 by 50 + 43.3 pixels, rounded up to 112 × 94 and with the spare 114
  // × 96.
  turnedSize = {static_cast<int>(std::ceil(width * c + height * s)) + 2, static_cast<int>(std::ceil(width * s + height * c)) + 2};
  // The factor 4 leaves room for the flip's values 0 to 3: 30 degrees mirrored horizontally is
  // 3000 * 4 + 1 = 12001. Angles that round to the same hundredth share a copy, while 10 and 370
  // degrees do not.
  const int turn = static_cast<int>(std::lround(degrees * 100)) * 4 + static_cast<int>(flip);
  const SDL_Rect whole{0, 0, width, height};
  if (SDL_Texture* found = Find(name, width, height, whole, turn)) return found;
  // A swinging sprite left out is turned as it is drawn, which costs what making its turn would.
  if (swinging && (!MayPaintNow() || TurnsKept(name, width, height) >= kMostTurnsKept)) return nullptr;
  // The upright picture first (a large one a band at a time), then the turn, each under the budget.
  SDL_Texture* upright = SpritePart(name, style, width, height, whole);
  // Painting the upright picture may have spent the budget, so it is asked again. The picture is
  // kept either way, and a later frame goes straight on to the turn.
  if (!upright || !MayPaint()) return nullptr;
  SDL_Texture* turned =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, turnedSize.x, turnedSize.y);
  if (!turned) return nullptr;
  // The turn is drawn the way a frame would draw it, once: a plain copy of the turned pixels,
  // alpha included, into a clear texture; the tint is applied when it is drawn.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, turned);
  // The new target's pixels are undefined, and the corners the turned box does not reach must be
  // transparent. The renderer's draw colour and blend mode stay as set here; the render target
  // alone is put back.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderClear(renderer_);
  // A texture remembers the tint of its last draw. Left in place, it would be drawn into the copy
  // and then applied again on screen.
  SDL_SetTextureColorMod(upright, 255, 255, 255);
  SDL_SetTextureAlphaMod(upright, 255);
  SDL_SetTextureBlendMode(upright, SDL_BLENDMODE_NONE);
  // Centred, since SDL turns about the middle of the box when given no centre: 100 × 50 in 114 ×
  // 96 starts at 7, 23. A start below zero is possible when the turned box is narrower or lower
  // than the sprite.
  const SDL_FRect box{static_cast<float>(turnedSize.x - width) / 2, static_cast<float>(turnedSize.y - height) / 2,
                      static_cast<float>(width), static_cast<float>(height)};
  SDL_RenderCopyExF(renderer_, upright, nullptr, &box, degrees, nullptr, flip);
  // The upright picture is itself a cached sprite drawn elsewhere, so it must blend again.
  SDL_SetTextureBlendMode(upright, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(turned, SDL_ScaleModeLinear);
  ++made_;
  return Keep(name, width, height, whole, turn, turned);
}

// Only the size is compared, so the colours and `reach` must stay the same for as long as one size
// is in use. The sky does not ask MayPaint: it is made at once, whatever the budget.
SDL_Texture* TextureCache::Sky(int width, int height, engine::Color top, engine::Color bottom, float reach) {
  if (sky_.texture && sky_.width == width && sky_.height == height) return sky_.texture;
  if (sky_.texture) {
    SDL_DestroyTexture(sky_.texture);
    ++dropped_;
  }
  sky_ = {SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height), width, height};
  if (!sky_.texture) return nullptr;
  // Each row one colour: the gradient runs over a box `reach` times the screen's height.
  upload_.resize(static_cast<std::size_t>(width) * height);
  const float span = reach * static_cast<float>(height);
  // The clamp keeps a colour beyond 0 to 1 from spilling into the neighbouring channel when the
  // bytes are packed.
  const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  for (int y = 0; y < height; ++y) {
    // The screen shows the middle of the longer gradient, sampled at the centre of each row. With
    // 1000 rows and a reach of 2 the span is 2000, and t runs from 500.5 / 2000 = 0.25 to about
    // 0.75; with a reach of 1 it runs nearly from 0 to 1.
    const float t = std::clamp((static_cast<float>(y) + 0.5f + (span - static_cast<float>(height)) / 2) / span, 0.0f, 1.0f);
    const std::uint32_t pixel = 0xff000000u | byte(engine::Lerp(top.r, bottom.r, t)) << 16 |
                                byte(engine::Lerp(top.g, bottom.g, t)) << 8 | byte(engine::Lerp(top.b, bottom.b, t));
    std::fill_n(upload_.begin() + static_cast<std::ptrdiff_t>(y) * width, width, pixel);
  }
  SDL_UpdateTexture(sky_.texture, nullptr, upload_.data(), width * 4);
  // The sky is opaque, so it is copied over what is there without the cost of blending.
  SDL_SetTextureBlendMode(sky_.texture, SDL_BLENDMODE_NONE);
  ++made_;
  return sky_.texture;
}

// Without a surface the Text stays empty. lastUsed is left at 0 here and must be stamped by Label,
// or the next sweep could take the entry for an old one.
TextureCache::Text TextureCache::RenderLabel(const engine::RichTextLabel& label, float unitPixels, int boxWidth,
                                             int boxHeight) {
  Text text;
  const FittedText fitted = FitLabelText(fonts_, label, unitPixels, boxWidth, boxHeight);
  if (!fitted.surface) return text;
  text.width = fitted.surface->w;
  text.height = fitted.surface->h;
  text.texture = SDL_CreateTextureFromSurface(renderer_, fitted.surface.get());
  if (text.texture) {
    SDL_SetTextureBlendMode(text.texture, SDL_BLENDMODE_BLEND);
    ++made_;
  }
  return text;
}

// The reference points into the map and holds until EndFrame or Clear drops the entry. A label
// that came out without a texture is kept like any other and not rendered again while it stays.
const TextureCache::Text& TextureCache::Label(const engine::RichTextLabel& label, float unitPixels, int boxWidth,
                                              int boxHeight) {
  const int pixels = static_cast<int>(std::lround(label.EffectiveFontSize() * unitPixels));
  std::string& key = labelKey_;
  key.clear();
  key += label.text();
  // The separator keeps neighbouring fields apart: without it the numbers 1, 23 and 12, 3 would
  // give the same key.
  key += '\x1f';
  if (label.font()) {
    key += label.font()->family;
    key += '/';
    key += label.font()->style;
  }
  const int smallest = static_cast<int>(std::lround(label.SmallestFontSize() * unitPixels));
  // A label setting that changes the drawn picture has to be in this key, or two different labels
  // would share a texture. Sizes go in as rounded pixels, so a scale change too small to alter
  // them still finds the old one.
  for (int number : {pixels, smallest, boxWidth, boxHeight, static_cast<int>(label.alignment), label.wrap ? 1 : 0}) {
    key += '\x1f';
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    key.append(digits, end);
  }
  if (auto it = labels_.find(key); it != labels_.end()) {
    it->second.lastUsed = frame_;
    return it->second;
  }
  static const Text none;
  // Refused by the budget, the caller gets a shared empty Text, and nothing is stored, so the
  // label is tried afresh when next asked for.
  if (!MayPaint()) return none;
  Text& made = labels_[key] = RenderLabel(label, unitPixels, boxWidth, boxHeight);
  made.lastUsed = frame_;
  return made;
}

}  // namespace marble::desktop
