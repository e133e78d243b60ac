/*
 * Trims the window's width or height to the allowed shapes, centres what remains, and maps pointer
 * positions through that rectangle.
 */
#include "platform/desktop/presentation.h"

#include <algorithm>
#include <cstdint>

namespace marble::desktop {

Presentation Presentation::Fit(int windowWidth, int windowHeight) {
  Presentation p;
  p.windowWidth_ = std::max(windowWidth, 1);
  p.windowHeight_ = std::max(windowHeight, 1);
  const std::int64_t w = p.windowWidth_, h = p.windowHeight_;
  int width = p.windowWidth_, height = p.windowHeight_;
  // Cross-multiplying compares the shapes without rounding, in 64 bits against overflow. A 1920 x
  // 1080 window gives 7680 > 3240, so the width becomes 810 and x 555.
  if (w * kWidestHeight > h * kWidestWidth)
    width = static_cast<int>(std::max<std::int64_t>(1, h * kWidestWidth / kWidestHeight));
  else if (w * kTallestHeight < h * kTallestWidth)
    height = static_cast<int>(std::max<std::int64_t>(1, w * kTallestHeight / kTallestWidth));
  p.game_ = {(p.windowWidth_ - width) / 2, (p.windowHeight_ - height) / 2, width, height};
  return p;
}

engine::Vec2 Presentation::ToGame(float x, float y) const {
  return {x - static_cast<float>(game_.x), static_cast<float>(game_.height) - (y - static_cast<float>(game_.y))};
}

}  // namespace marble::desktop
