#pragma once
// Copies of textures with a tint or a fade baked in. SDL's software renderer blends a tinted copy
// through its slowest loop, which works out every pixel of the box, transparent ones included;
// the same texture with the tint made part of its pixels is blended by the plain loop, which
// skips what is transparent and copies what is opaque. A texture is baked once it has been drawn
// with the same tint for a while (a label's colour, a sprite's steady shade), so that a fade,
// whose tint changes every frame, never pays for copies it would use once.

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace marble::desktop {

class TintedCopies {
 public:
  explicit TintedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TintedCopies() { Clear(); }
  TintedCopies(const TintedCopies&) = delete;
  TintedCopies& operator=(const TintedCopies&) = delete;

  // Drawn frames in a row a texture must be drawn with the same tint before it is baked.
  static constexpr int kSteadyFrames = 30;
  // The most the baked copies may take together.
  static constexpr std::size_t kMostBytes = 4u << 20;

  // Whether a copy with `tint` blends like a plain one: nothing to bake.
  static bool Plain(SDL_Color tint) { return tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255; }

  // Notes that `texture` is drawn with `tint` in this frame (once a frame is enough); bakes it
  // once that has happened in enough frames in a row, and then returns true.
  bool Use(SDL_Texture* texture, SDL_Color tint);
  // The baked copy of `texture` with `tint`, to be drawn untinted; null when there is none.
  SDL_Texture* Find(SDL_Texture* texture, SDL_Color tint) const;
  // Ends a drawn frame: what was not drawn in it starts again from nothing, and copies not drawn
  // for a while are dropped.
  void EndFrame();
  // Drops everything (the textures they were made from may be gone).
  void Clear();

  std::size_t baked() const;
  std::size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    SDL_Texture* source;
    std::uint32_t tint;
    SDL_Texture* baked = nullptr;
    int streak = 0;          // drawn frames in a row with this tint
    long long lastUsed = 0;  // the drawn frame it was last used in
    std::size_t bytes = 0;
  };
  Entry* Lookup(SDL_Texture* texture, std::uint32_t tint);
  SDL_Texture* Bake(SDL_Texture* source, SDL_Color tint, std::size_t& bytes);

  SDL_Renderer* renderer_;
  std::vector<Entry> entries_;
  long long frame_ = 1;
  std::size_t bytes_ = 0;
};

}  // namespace marble::desktop
