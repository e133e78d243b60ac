/*
 * Renders a label's text at its full size and, while it overflows the box, again at smaller sizes
 * down to the label's smallest. The result carries the last surface rendered, its pixel size and
 * whether it fits, so text too long even at the smallest size still comes back, marked as not
 * fitting.
 */
#include "platform/desktop/text_fit.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace marble::desktop {

namespace {

constexpr float kStep = 0.05f;  // each try is this much smaller than the last

int WrapAlign(engine::TextAlignment alignment) {
  switch (alignment) {
    case engine::TextAlignment::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case engine::TextAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case engine::TextAlignment::Center: break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

const engine::FontAsset& FontOf(const engine::RichTextLabel& label) {
  // A label without a font asset gets the game's label family.
  static const engine::FontAsset fallback = [] {
    // Static because callers get a reference to it.
    engine::FontAsset f;
    f.family = "Quicksand";
    return f;
  }();
  return label.font() ? *label.font() : fallback;
}

}  // namespace

FittedText FitLabelText(Fonts& fonts, const engine::RichTextLabel& label, float unitPixels, int boxWidth, int boxHeight) {
  const engine::FontAsset& font = FontOf(label);
  const std::filesystem::path& file = fonts.FileFor(font.family, font.style);
  FittedText fitted;
  const int full = std::max(1, static_cast<int>(std::lround(label.EffectiveFontSize() * unitPixels)));
  // Kept between 1 and the full size, so the loop below has a floor it can reach.
  fitted.smallest = std::clamp(static_cast<int>(std::lround(label.SmallestFontSize() * unitPixels)), 1, full);
  // Only line breaks of the text's own when the label keeps to one line.
  const Uint32 wrapWidth = label.wrap ? static_cast<Uint32>(std::max(boxWidth, 1)) : 0;
  for (int pixels = full;;) {
    TTF_Font* ttf = fonts.Open(file, pixels);
    // If a smaller size cannot be opened, the result still holds the previous, overflowing try.
    if (!ttf) return fitted;
    TTF_SetFontWrappedAlign(ttf, WrapAlign(label.alignment));
    fitted.surface.reset(TTF_RenderUTF8_Blended_Wrapped(ttf, label.text().c_str(), SDL_Color{255, 255, 255, 255}, wrapWidth));
    fitted.pixels = pixels;
    if (!fitted.surface) return fitted;
    fitted.fits = fitted.surface->w <= boxWidth && fitted.surface->h <= boxHeight;
    if (fitted.fits || pixels <= fitted.smallest) return fitted;
    // Drops at least one pixel a try and stops at the smallest: from 30 with a smallest of 25, the
    // tries are 30, 28, 26, 25.
    pixels = std::max(fitted.smallest, std::min(pixels - 1, static_cast<int>(std::floor(pixels * (1 - kStep)))));
  }
}

}  // namespace marble::desktop
