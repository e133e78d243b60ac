#pragma once
// How a label's text is drawn: at its font size, or smaller until it fits its box, but never below
// the label's smallest size, as rich-text labels auto-size on phones. The painter draws what this
// gives, and the check that every text of the game fits asks it the same question.

#include <SDL2/SDL.h>

#include <memory>

#include "platform/desktop/fonts.h"
#include "platform/rich_text.h"

namespace marble::desktop {

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct FittedText {
  SurfacePtr surface;  // the text in white at `pixels`; empty when the font cannot be had
  int pixels = 0;      // the font size it is drawn at
  int smallest = 0;    // the smallest size the label allows, in the same pixels
  bool fits = false;   // false: even at the smallest size the text overflows its box
};

// The label's text at `unitPixels` pixels per canvas unit, wrapped into a box of that many pixels
// (kept on one line when the label does not wrap), at the largest size that fits.
FittedText FitLabelText(Fonts& fonts, const engine::RichTextLabel& label, float unitPixels, int boxWidth, int boxHeight);

}  // namespace marble::desktop
