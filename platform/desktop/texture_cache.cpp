#include "platform/desktop/texture_cache.h"

#include "platform/desktop/text_fit.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace marble::desktop {

namespace {

constexpr std::size_t kMostTextures = 4000;  // past this the cache starts over
constexpr long long kSweepEvery = 300;        // frames between looks for unused textures
constexpr long long kKeepUnused = 600;        // frames a texture may go undrawn and stay

Rgba8Image FromSurface(SDL_Surface* surface) {
  Rgba8Image image;
  if (!surface) return image;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&image.pixels[static_cast<std::size_t>(y) * rgba->w * 4], static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace

void TextureCache::Clear() {
  for (auto& [key, made] : sprites_made_) SDL_DestroyTexture(made.texture);
  for (auto& [key, text] : labels_)
    if (text.texture) SDL_DestroyTexture(text.texture);
  sprites_made_.clear();
  labels_.clear();
}

void TextureCache::EndFrame() {
  if (++frame_ % kSweepEvery != 0) return;
  const long long oldest = frame_ - kKeepUnused;
  std::erase_if(sprites_made_, [&](auto& entry) {
    if (entry.second.lastUsed >= oldest) return false;
    SDL_DestroyTexture(entry.second.texture);
    return true;
  });
  std::erase_if(labels_, [&](auto& entry) {
    if (entry.second.lastUsed >= oldest) return false;
    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}

SDL_Texture* TextureCache::Upload(const Rgba8Image& image) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++made_;
  }
  return texture;
}

const Rgba8Image& TextureCache::EmojiPicture(const std::string& glyphs) {
  if (auto it = emoji_.find(glyphs); it != emoji_.end()) return it->second;
  Rgba8Image picture;
  if (TTF_Font* font = fonts_.Emoji()) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, glyphs.c_str(), SDL_Color{255, 255, 255, 255});
    picture = FromSurface(surface);
    SDL_FreeSurface(surface);
  }
  return emoji_[glyphs] = std::move(picture);
}

const Rgba8Image& TextureCache::FilePicture(const std::string& name, const std::string& sprite) {
  if (auto it = files_.find(name); it != files_.end()) return it->second;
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
  return files_[name] = std::move(picture);
}

SDL_Texture* TextureCache::Sprite(const std::string& name, const SpriteStyle& style, int width, int height) {
  width = std::clamp(width, 1, 4096);
  height = std::clamp(height, 1, 4096);
  if (auto it = sprites_made_.find(std::make_tuple(std::string_view(name), width, height)); it != sprites_made_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  if (sprites_made_.size() + labels_.size() > kMostTextures) Clear();
  Bitmap bitmap(width, height);
  for (const SpriteLayer& layer : style.layers) {
    bitmap.PaintShape(layer);
    if (!layer.emoji.empty()) bitmap.PaintPicture(layer, EmojiPicture(layer.emoji));
    if (!layer.image.empty()) bitmap.PaintPicture(layer, FilePicture(layer.image, name));
  }
  return (sprites_made_[std::make_tuple(name, width, height)] = Made{Upload(bitmap.ToImage()), frame_}).texture;
}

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

const TextureCache::Text& TextureCache::Label(const engine::RichTextLabel& label, float unitPixels, int boxWidth,
                                              int boxHeight) {
  const int pixels = static_cast<int>(std::lround(label.EffectiveFontSize() * unitPixels));
  std::string& key = labelKey_;
  key.clear();
  key += label.text();
  key += '\x1f';
  if (label.font()) {
    key += label.font()->family;
    key += '/';
    key += label.font()->style;
  }
  const int smallest = static_cast<int>(std::lround(label.SmallestFontSize() * unitPixels));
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
  if (sprites_made_.size() + labels_.size() > kMostTextures) Clear();
  Text& made = labels_[key] = RenderLabel(label, unitPixels, boxWidth, boxHeight);
  made.lastUsed = frame_;
  return made;
}

}  // namespace marble::desktop
