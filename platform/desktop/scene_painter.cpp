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

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void Tint(SDL_Texture* texture, engine::Color c) {
  SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(texture, Byte(c.a));
}

}  // namespace

ScenePainter::ScenePainter(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer, fonts_) {}

void ScenePainter::Paint(engine::Engine& engine) {
  const int width = engine.screenWidth(), height = engine.screenHeight();
  PaintBackground(width, height);
  list_.Build(engine);
  const double seconds = engine.clock().realtime;
  for (const DrawItem& item : list_.items()) {
    switch (item.kind) {
      case DrawItem::Kind::Sprite: PaintSprite(engine, item, seconds); break;
      case DrawItem::Kind::Text: PaintText(item); break;
      case DrawItem::Kind::Particles: PaintParticles(item, static_cast<float>(height)); break;
    }
  }
  textures_.EndFrame();
}

void ScenePainter::PaintBackground(int width, int height) {
  // A small gradient stretched over the screen looks the same as a full one.
  SDL_Texture* sky = textures_.Sprite("(sky)", Sky(), 8, 256);
  const SDL_Rect screen{0, 0, width, height};
  if (sky) SDL_RenderCopy(renderer_, sky, nullptr, &screen);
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
  SDL_Texture* texture = nullptr;
  if (item.sprite->empty()) {
    SDL_SetRenderDrawColor(renderer_, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const SDL_FRect box{center.x - size.x / 2, center.y - size.y / 2, size.x * item.fill, size.y};
    SDL_RenderFillRectF(renderer_, &box);
    return;
  }
  const SpriteStyle& style = sprites_.Get(engine, *item.sprite, *item.object);
  if (item.worldSized) size = {size.x * style.worldSize.x, size.y * style.worldSize.y};
  // A negative scale mirrors the picture (a character turned to face the other way).
  const int flip = (size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  size = {std::fabs(size.x), std::fabs(size.y)};
  if (size.x < 0.5f || size.y < 0.5f) return;
  texture = textures_.Sprite(*item.sprite, style, TextureSide(size.x), TextureSide(size.y));
  if (!texture) return;
  Tint(texture, item.color);

  // The style's own motion: a pulse of the size and a bob of the place, one swing per period.
  const float swing = static_cast<float>(std::sin(2 * std::numbers::pi * seconds / style.period));
  const Vec2 base = size;
  size = size * (1 + style.pulse * swing);
  center = {center.x + style.bob.x * base.x * swing, center.y - style.bob.y * base.y * swing};

  const SDL_FRect box{center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
  if (item.fill >= 1) {
    SDL_RenderCopyExF(renderer_, texture, nullptr, &box, item.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  if (item.fill <= 0) return;
  // A bar filled from the left keeps its rounded right end: the end cap is drawn at the fill's edge.
  int textureWidth = 0, textureHeight = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
  const float shown = box.w * item.fill;
  const float cap = std::min({box.h / 2, shown / 2, box.w / 2});
  const float texelsPerPixel = static_cast<float>(textureWidth) / box.w;
  const SDL_Rect bodySource{0, 0, static_cast<int>((shown - cap) * texelsPerPixel), textureHeight};
  const SDL_FRect body{box.x, box.y, shown - cap, box.h};
  const SDL_Rect capSource{textureWidth - static_cast<int>(cap * texelsPerPixel), 0, static_cast<int>(cap * texelsPerPixel),
                           textureHeight};
  const SDL_FRect capBox{box.x + shown - cap, box.y, cap, box.h};
  SDL_RenderCopyF(renderer_, texture, &bodySource, &body);
  SDL_RenderCopyF(renderer_, texture, &capSource, &capBox);
}

void ScenePainter::PaintText(const DrawItem& item) {
  const int boxWidth = static_cast<int>(std::lround(item.size.x)), boxHeight = static_cast<int>(std::lround(item.size.y));
  if (boxWidth < 1 || boxHeight < 1) return;
  const TextureCache::Text& text = textures_.Label(*item.label, item.unitPixels, boxWidth, boxHeight);
  if (!text.texture) return;
  Tint(text.texture, item.color);
  float left = item.center.x - static_cast<float>(text.width) / 2;
  if (item.label->alignment == engine::TextAlignment::Left) left = item.center.x - item.size.x / 2;
  if (item.label->alignment == engine::TextAlignment::Right) left = item.center.x + item.size.x / 2 - static_cast<float>(text.width);
  const SDL_FRect box{left, item.center.y - static_cast<float>(text.height) / 2, static_cast<float>(text.width),
                      static_cast<float>(text.height)};
  SDL_RenderCopyExF(renderer_, text.texture, nullptr, &box, item.angle, nullptr, SDL_FLIP_NONE);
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
    Tint(texture, p.color);
    const SDL_FRect box{p.center.x - p.size.x / 2, p.center.y - p.size.y / 2, p.size.x, p.size.y};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &box, p.angle, nullptr, SDL_FLIP_NONE);
  }
}

}  // namespace marble::desktop
