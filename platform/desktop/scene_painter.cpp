#include "platform/desktop/scene_painter.h"

#include "platform/desktop/particle_kinds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace marble::desktop {

using engine::Vec2;

namespace {

// The sky behind every scene: light blue above, warm cream below.
const SpriteStyle& Sky() {
  static const SpriteStyle sky = [] {
    SpriteStyle s;
    SpriteLayer layer;
    layer.shape = "roundedRect";
    layer.size = {1.02f, 1.02f};
    layer.fill = {0.74f, 0.90f, 1.0f, 1};
    layer.fillBottom = {1.0f, 0.96f, 0.86f, 1};
    s.layers = {layer};
    return s;
  }();
  return sky;
}

// The most a sprite may turn from one frame to the next and still count as swinging, in degrees:
// a head nodding turns well under one, a spinner five and more.
constexpr float kMostSwingPerFrame = 2;

// Frames in a row a painting budget may leave unshown: after this, a frame paints all it needs.
constexpr int kMostFramesLeft = 30;

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color Tint(engine::Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

SDL_FRect Floats(const SDL_Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

}  // namespace

ScenePainter::ScenePainter(SDL_Renderer* renderer)
    : textures_(renderer, fonts_), compositor_(renderer) {
  SDL_RendererInfo info;
  turnsAsItDraws_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

void ScenePainter::Copy(SDL_Texture* texture, engine::Color tint, const SDL_FRect& target, const SDL_Rect* source) {
  DrawOp op;
  op.texture = texture;
  op.tint = Tint(tint);
  op.target = target;
  if (source) {
    op.wholeSource = false;
    op.source = *source;
  }
  ops_.push_back(op);
}

void ScenePainter::CopyTurned(SDL_Texture* texture, engine::Color tint, const SDL_FRect& target, double angle,
                              SDL_RendererFlip flip) {
  DrawOp op;
  op.kind = DrawOp::Kind::CopyTurned;
  op.texture = texture;
  op.tint = Tint(tint);
  op.target = target;
  op.angle = angle;
  op.flip = flip;
  ops_.push_back(op);
}

bool ScenePainter::Paint(engine::Engine& engine) {
  const int width = engine.screenWidth(), height = engine.screenHeight();
  screen_ = {0, 0, width, height};
  ops_.clear();
  textures_.BeginFrame(plain_ || framesLeft_ >= kMostFramesLeft ? std::nullopt : budget_);
  PaintBackground(width, height);
  list_.Build(engine);
  std::swap(lastPlaces_, places_);
  places_.clear();
  const double seconds = engine.clock().realtime;
  for (const DrawItem& item : list_.items()) {
    switch (item.kind) {
      case DrawItem::Kind::Sprite: PaintSprite(engine, item, seconds); break;
      case DrawItem::Kind::Text: PaintText(item); break;
      case DrawItem::Kind::Particles: PaintParticles(item, static_cast<float>(height)); break;
    }
  }
  std::sort(places_.begin(), places_.end());
  if (textures_.leftForLater()) {
    ++framesLeft_;
    textures_.EndFrame();
    return false;
  }
  framesLeft_ = 0;
  const bool drawn = compositor_.Draw(ops_, width, height, textures_.dropped(), plain_);
  textures_.EndFrame();
  return drawn;
}

void ScenePainter::PaintBackground(int width, int height) {
  if (plain_) {
    // A small gradient stretched over the screen and blended, the way the sky was first drawn.
    if (SDL_Texture* sky = textures_.Sprite("(sky)", Sky(), 8, 256)) Copy(sky, {1, 1, 1, 1}, Floats(screen_));
    return;
  }
  // Opaque and the size of the screen: a plain copy with no blending and no scaling.
  const SpriteLayer& sky = Sky().layers.front();
  if (SDL_Texture* texture = textures_.Sky(width, height, sky.fill, sky.fillBottom, sky.size.y))
    Copy(texture, {1, 1, 1, 1}, Floats(screen_));
}

ScenePainter::Steadiness ScenePainter::Track(const DrawItem& item, Vec2 size, Vec2 center) {
  const Place place{item.object, item.sprite, size, center, item.angle};
  places_.push_back(place);
  const auto last = std::lower_bound(lastPlaces_.begin(), lastPlaces_.end(), place);
  // Something new on screen is taken as still: most of a level stands where it was spawned.
  if (last == lastPlaces_.end() || last->object != place.object || last->sprite != place.sprite) return {true, true, true, 0};
  const bool sized = last->size == size && last->angle == item.angle;
  const float turnedBy = std::fabs(std::remainder(item.angle - last->angle, 360.0f));
  return {sized, sized && last->center == center, last->size == size, turnedBy};
}

namespace {

// The side of the texture a sprite is painted into for a drawn side of `pixels`: the next of a
// ladder of sizes a ninth apart. A sprite that grows and shrinks in an animation then reuses a
// few textures instead of painting a new one every frame, and is never drawn larger than painted.
int TextureSide(float pixels) {
  if (pixels <= 16) return std::max(1, static_cast<int>(std::ceil(pixels)));
  const float step = std::ceil(8 * std::log2(pixels) - 1e-4f);
  return static_cast<int>(std::ceil(std::exp2(step / 8)));
}

}  // namespace

void ScenePainter::PaintSprite(engine::Engine& engine, const DrawItem& item, double seconds) {
  Vec2 size = item.size;
  Vec2 center = item.center;
  if (item.sprite->empty()) {
    DrawOp box;
    box.kind = DrawOp::Kind::Fill;
    box.tint = Tint(item.color);
    box.target = {center.x - size.x / 2, center.y - size.y / 2, size.x * item.fill, size.y};
    ops_.push_back(box);
    return;
  }
  const SpriteStyle& style = sprites_.Get(engine, *item.sprite, *item.object);
  if (item.worldSized) size = {size.x * style.worldSize.x, size.y * style.worldSize.y};
  // A negative scale mirrors the picture (a character turned to face the other way).
  const int flip = (size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  size = {std::fabs(size.x), std::fabs(size.y)};
  if (size.x < 0.5f || size.y < 0.5f) return;
  if (item.fill <= 0) return;

  // The style's own motion: a pulse of the size and a bob of the place, one swing per period.
  const float swing = static_cast<float>(std::sin(2 * std::numbers::pi * seconds / style.period));
  center = {center.x + style.bob.x * size.x * swing, center.y - style.bob.y * size.y * swing};
  const Steadiness steady = Track(item, size, center);
  if (plain_ || style.pulse != 0 || !steady.sized) {
    // A swing (a nod, a wave) passes through the same few turns again and again; a spin (a
    // spinner, a wheel) through all of them, too fast for copies to pay.
    if (!plain_ && !turnsAsItDraws_ && style.pulse == 0 && steady.sameSize && steady.turnedBy <= kMostSwingPerFrame &&
        item.fill >= 1 && PaintSwingingSprite(item, style, size, center, static_cast<SDL_RendererFlip>(flip)))
      return;
    PaintChangingSprite(item, style, size * (1 + style.pulse * swing), center, static_cast<SDL_RendererFlip>(flip), size);
    return;
  }

  // A sprite that keeps its size is painted at exactly that size and drawn on whole pixels, so
  // every copy is one to one; a fixed turn or mirroring is made once, into a texture of its own.
  const int width = std::max(1, static_cast<int>(std::lround(size.x)));
  const int height = std::max(1, static_cast<int>(std::lround(size.y)));
  const float turn = std::fmod(item.angle, 360.0f);
  if ((turn != 0 || flip != 0) && item.fill >= 1 && turnsAsItDraws_) {
    if (SDL_Texture* texture = textures_.Sprite(*item.sprite, style, width, height))
      CopyTurned(texture, item.color,
                 {center.x - static_cast<float>(width) / 2, center.y - static_cast<float>(height) / 2,
                  static_cast<float>(width), static_cast<float>(height)},
                 turn, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  if ((turn != 0 || flip != 0) && item.fill >= 1) {
    SDL_Point turned{};
    SDL_Texture* texture =
        textures_.TurnedSprite(*item.sprite, style, width, height, turn, static_cast<SDL_RendererFlip>(flip), turned);
    if (!texture) return;
    const SDL_Rect box{static_cast<int>(std::lround(center.x - static_cast<float>(turned.x) / 2)),
                       static_cast<int>(std::lround(center.y - static_cast<float>(turned.y) / 2)), turned.x, turned.y};
    Copy(texture, item.color, Floats(box));
    return;
  }
  const SDL_Rect box{static_cast<int>(std::lround(center.x - static_cast<float>(width) / 2)),
                     static_cast<int>(std::lround(center.y - static_cast<float>(height) / 2)), width, height};
  if (item.fill < 1) {
    SDL_Texture* texture = textures_.Sprite(*item.sprite, style, width, height);
    if (texture) PaintFilled(texture, item.color, Floats(box), item.fill);
    return;
  }
  // A still sprite much larger than the screen (a backdrop, the loading screens' sky) is painted
  // only where it shows.
  SDL_Rect shown = box;
  if (steady.placed && SDL_IntersectRect(&box, &screen_, &shown) &&
      static_cast<long long>(shown.w) * shown.h * 4 < static_cast<long long>(width) * height * 3) {
    const SDL_Rect part{shown.x - box.x, shown.y - box.y, shown.w, shown.h};
    if (SDL_Texture* texture = textures_.SpritePart(*item.sprite, style, width, height, part))
      Copy(texture, item.color, Floats(shown));
    return;
  }
  if (SDL_Texture* texture = textures_.Sprite(*item.sprite, style, width, height)) Copy(texture, item.color, Floats(box));
}

bool ScenePainter::PaintSwingingSprite(const DrawItem& item, const SpriteStyle& style, Vec2 size, Vec2 center,
                                       SDL_RendererFlip flip) {
  const int width = std::max(1, static_cast<int>(std::lround(size.x)));
  const int height = std::max(1, static_cast<int>(std::lround(size.y)));
  // Turns a step apart, the step such that a corner lands within about half a pixel of where the
  // exact turn puts it.
  const float radius = std::hypot(static_cast<float>(width), static_cast<float>(height)) / 2;
  const float step = std::clamp(180 / std::numbers::pi_v<float> / radius, 0.25f, 2.0f);
  const float turn = std::round(std::fmod(item.angle, 360.0f) / step) * step;
  SDL_Point turned{width, height};
  // Upright, the swing passes through the sprite's own picture.
  SDL_Texture* texture = turn == 0 && flip == SDL_FLIP_NONE
                             ? textures_.Sprite(*item.sprite, style, width, height)
                             : textures_.SwingingSprite(*item.sprite, style, width, height, turn, flip, turned);
  if (!texture) return false;
  const SDL_Rect box{static_cast<int>(std::lround(center.x - static_cast<float>(turned.x) / 2)),
                     static_cast<int>(std::lround(center.y - static_cast<float>(turned.y) / 2)), turned.x, turned.y};
  Copy(texture, item.color, Floats(box));
  return true;
}

void ScenePainter::PaintChangingSprite(const DrawItem& item, const SpriteStyle& style, Vec2 size, Vec2 center,
                                       SDL_RendererFlip flip, Vec2 paintedSize) {
  SDL_Texture* texture = textures_.Sprite(*item.sprite, style, TextureSide(paintedSize.x), TextureSide(paintedSize.y));
  if (!texture) return;
  const SDL_FRect box{center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
  if (item.fill >= 1) {
    CopyTurned(texture, item.color, box, item.angle, flip);
    return;
  }
  PaintFilled(texture, item.color, box, item.fill);
}

// A bar filled from the left keeps its rounded right end: the end cap is drawn at the fill's edge.
void ScenePainter::PaintFilled(SDL_Texture* texture, engine::Color tint, const SDL_FRect& box, float fill) {
  int textureWidth = 0, textureHeight = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
  const float shown = box.w * fill;
  const float cap = std::min({box.h / 2, shown / 2, box.w / 2});
  const float texelsPerPixel = static_cast<float>(textureWidth) / box.w;
  const SDL_Rect bodySource{0, 0, static_cast<int>((shown - cap) * texelsPerPixel), textureHeight};
  const SDL_FRect body{box.x, box.y, shown - cap, box.h};
  const SDL_Rect capSource{textureWidth - static_cast<int>(cap * texelsPerPixel), 0, static_cast<int>(cap * texelsPerPixel),
                           textureHeight};
  const SDL_FRect capBox{box.x + shown - cap, box.y, cap, box.h};
  Copy(texture, tint, body, &bodySource);
  Copy(texture, tint, capBox, &capSource);
}

void ScenePainter::PaintText(const DrawItem& item) {
  const int boxWidth = static_cast<int>(std::lround(item.size.x)), boxHeight = static_cast<int>(std::lround(item.size.y));
  if (boxWidth < 1 || boxHeight < 1) return;
  const TextureCache::Text& text = textures_.Label(*item.label, item.unitPixels, boxWidth, boxHeight);
  if (!text.texture) return;
  float left = item.center.x - static_cast<float>(text.width) / 2;
  if (item.label->alignment == engine::TextAlignment::Left) left = item.center.x - item.size.x / 2;
  if (item.label->alignment == engine::TextAlignment::Right) left = item.center.x + item.size.x / 2 - static_cast<float>(text.width);
  const float top = item.center.y - static_cast<float>(text.height) / 2;
  if (!plain_ && std::fmod(item.angle, 360.0f) == 0) {
    // Upright text lands on whole pixels: a copy one to one.
    const SDL_Rect box{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), text.width, text.height};
    Copy(text.texture, item.color, Floats(box));
    return;
  }
  const SDL_FRect box{left, top, static_cast<float>(text.width), static_cast<float>(text.height)};
  CopyTurned(text.texture, item.color, box, item.angle, SDL_FLIP_NONE);
}

// Every piece of a burst is one small white picture, tinted and turned: paper, a star or a bubble.
void ScenePainter::PaintParticles(const DrawItem& item, float screenHeight) {
  const engine::ParticleSystem& effect = *item.particles;
  const ParticleKind* kind = FindParticleKind(effect.effect);
  if (!kind) return;  // the engine has already refused the effect
  static const auto piece = [](const char* shape, float innerRadius, float cornerRadius) {
    SpriteStyle s;
    SpriteLayer layer;
    layer.shape = shape;
    layer.innerRadius = innerRadius;
    layer.cornerRadius = cornerRadius;
    s.layers = {layer};
    return s;
  };
  static const SpriteStyle paper = piece("roundedRect", 0.45f, 0.2f), star = piece("star", 0.45f, 0),
                           bubble = piece("ring", 0.18f, 0);
  using Shape = ParticleKind::Shape;
  const SpriteStyle& style = kind->shape == Shape::Paper ? paper : kind->shape == Shape::Star ? star : bubble;
  const char* key = kind->shape == Shape::Paper ? "(confetti)" : kind->shape == Shape::Star ? "(sparkle)" : "(bubble)";
  SDL_Texture* texture = textures_.Sprite(key, style, 32, 32);
  if (!texture) return;
  kind->at(effect.elapsed(), effect.duration, effect.count, item.center, screenHeight, pieces_);
  for (const ConfettiPiece& p : pieces_) {
    const SDL_FRect box{p.center.x - p.size.x / 2, p.center.y - p.size.y / 2, p.size.x, p.size.y};
    CopyTurned(texture, p.color, box, p.angle, SDL_FLIP_NONE);
  }
}

}  // namespace marble::desktop
