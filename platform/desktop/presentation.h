#pragma once
// Where the game's portrait screen lies inside a desktop window of any shape. The game is made for
// phones and tablets held upright, from 3:4 (a tablet) to 9:21 (a tall phone): a window of such a
// shape is the game screen whole; a wider one shows the largest 3:4 area in its middle, a taller
// one the largest 9:21 area, and the bars beside it get a calm backdrop. Pointer positions map
// through the same fit. Pure arithmetic, so that any renderer can use it.

#include "platform/engine/math.h"

namespace marble::desktop {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;  // y measured down from the window's top
  bool operator==(const PixelRect&) const = default;
};

class Presentation {
 public:
  // The widest and the tallest screen the game is laid out for, as width : height.
  static constexpr int kWidestWidth = 3, kWidestHeight = 4;
  static constexpr int kTallestWidth = 9, kTallestHeight = 21;

  // The fit of a window of width × height pixels (a size below 1 counts as 1).
  static Presentation Fit(int windowWidth, int windowHeight);

  const PixelRect& game() const { return game_; }
  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }
  // Whether some of the window lies outside the game screen.
  bool HasBars() const { return game_.width != windowWidth_ || game_.height != windowHeight_; }

  // A window point (pixels from the top-left corner) as the engine sees it: from the game
  // screen's bottom-left corner, y up. Points on the bars fall outside 0..width, 0..height.
  engine::Vec2 ToGame(float x, float y) const;

 private:
  int windowWidth_ = 1, windowHeight_ = 1;
  PixelRect game_{0, 0, 1, 1};
};

}  // namespace marble::desktop
