/*
 * Saves tinting a texture anew at each draw by baking a tinted copy once the same pair of texture
 * and tint has been used for kSteadyFrames frames in a row. Use counts the frames and bakes, Find
 * returns the copy, and EndFrame closes the frame and drops what is idle. Sources are known by
 * address alone, so call Clear before they are destroyed: a new texture at an old address would
 * find the wrong copy.
 */
#include "platform/desktop/tinted_copies.h"

#include <algorithm>

namespace marble::desktop {

namespace {

// Drawn frames a baked copy is kept undrawn: a label that blinks, a sprite shaded now and then.
constexpr long long kKeepUndrawn = 120;

// One number for an exact comparison: 255, 128, 0 with alpha 255 gives 0xff8000ff. A tint one step
// off is another entry.
std::uint32_t Packed(SDL_Color c) {
  return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
         static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

}  // namespace

TintedCopies::Entry* TintedCopies::Lookup(SDL_Texture* texture, std::uint32_t tint) {
  for (Entry& entry : entries_)
    if (entry.source == texture && entry.tint == tint) return &entry;
  return nullptr;
}

// True only from the call that bakes the copy.
bool TintedCopies::Use(SDL_Texture* texture, SDL_Color tint) {
  if (!texture || Plain(tint)) return false;
  const std::uint32_t packed = Packed(tint);
  Entry* entry = Lookup(texture, packed);
  if (!entry) entry = &entries_.emplace_back(Entry{texture, packed});
  // The streak counts frames, not draws, so further uses within a frame add nothing.
  if (entry->lastUsed == frame_) return false;
  entry->streak = entry->lastUsed == frame_ - 1 ? entry->streak + 1 : 1;
  entry->lastUsed = frame_;
  // Tested for equality, so a bake that fails is not tried again in each later frame of the same
  // streak.
  if (entry->baked || entry->streak != kSteadyFrames) return false;
  entry->baked = Bake(texture, tint, entry->bytes);
  bytes_ += entry->bytes;
  return entry->baked != nullptr;
}

SDL_Texture* TintedCopies::Find(SDL_Texture* texture, SDL_Color tint) const {
  if (Plain(tint)) return nullptr;
  const std::uint32_t packed = Packed(tint);
  for (const Entry& entry : entries_)
    if (entry.source == texture && entry.tint == packed) return entry.baked;
  return nullptr;
}

SDL_Texture* TintedCopies::Bake(SDL_Texture* source, SDL_Color tint, std::size_t& bytes) {
  int width = 0, height = 0;
  if (SDL_QueryTexture(source, nullptr, nullptr, &width, &height) != 0 || width < 1 || height < 1) return nullptr;
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // A full budget refuses the new copy and evicts nothing.
  if (bytes_ + size > kMostBytes) return nullptr;
  SDL_Texture* baked = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!baked) return nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(source, &blend);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  bool made = SDL_SetRenderTarget(renderer_, baked) == 0;
  if (made) {
    // Copied without blending, the tint multiplies the colours and the fade the coverage: the
    // copy blended untinted is the texture blended tinted.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    // The copy overwrites each pixel, so the new target needs no clearing. These mods stay on the
    // source afterwards; its blend mode is put back.
    SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source, tint.a);
    made = SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetRenderTarget(renderer_, previous);  // the window's viewport comes back with it
  }
  if (!made) {
    SDL_DestroyTexture(baked);
    return nullptr;
  }
  SDL_SetTextureBlendMode(baked, blend);
  bytes = size;
  return baked;
}

void TintedCopies::EndFrame() {
  const auto gone = [this](Entry& entry) {
    // An entry without a copy goes after one frame unused, which ends its streak. A copy last used
    // in frame 10 goes at the end of frame 131.
    const bool drop = entry.baked ? entry.lastUsed < frame_ - kKeepUndrawn : entry.lastUsed < frame_;
    if (drop && entry.baked) {
      SDL_DestroyTexture(entry.baked);
      bytes_ -= entry.bytes;
    }
    return drop;
  };
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), gone), entries_.end());
  ++frame_;
}

void TintedCopies::Clear() {
  for (const Entry& entry : entries_)
    if (entry.baked) SDL_DestroyTexture(entry.baked);
  entries_.clear();
  bytes_ = 0;
}

std::size_t TintedCopies::baked() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.baked; }));
}

}  // namespace marble::desktop
