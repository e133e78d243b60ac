#pragma once
// The software painter behind sprites: anti-aliased flat shapes with outlines and soft shadows,
// measured by signed distance, composited into a premultiplied RGBA bitmap. Pictures (emoji
// glyphs, PNG files) are fitted in with area sampling. No SDL here; the texture cache turns the
// finished bitmap into a texture once per sprite and size.

#include <cstdint>
#include <vector>

#include "platform/desktop/sprite_style.h"

namespace marble::desktop {

// Straight (not premultiplied) 8-bit RGBA pixels, rows top to bottom.
struct Rgba8Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // 4 bytes a pixel
};

// A sprite's box of `fullWidth` x `fullHeight` pixels, of which the bitmap holds the window
// `width` x `height` starting at (`left`, `top`): a sprite much larger than the screen is painted
// only where it shows.
struct PaintWindow {
  int fullWidth = 0, fullHeight = 0;
  int left = 0, top = 0, width = 0, height = 0;
};

class Bitmap {
 public:
  Bitmap(int width, int height) : Bitmap(PaintWindow{width, height, 0, 0, width, height}) {}
  explicit Bitmap(const PaintWindow& window)
      : window_(window), width_(window.width), height_(window.height),
        rgba_(static_cast<std::size_t>(window.width) * window.height * 4, 0) {}
  int width() const { return width_; }
  int height() const { return height_; }

  // Paints a layer's shadow and shape; a layer with no shape paints nothing here.
  void PaintShape(const SpriteLayer& layer);
  // Fits `picture` into the layer's box, keeping its proportions.
  void PaintPicture(const SpriteLayer& layer, const Rgba8Image& picture);
  // Rows `y0` to `y1` (not included) as straight, not premultiplied, ARGB8888 pixels, the
  // window's own pixel order: `width()` pixels a row, into `out`.
  void ToArgbRows(int y0, int y1, std::uint32_t* out) const;

  // Coverage of one pixel (premultiplied alpha), for tests.
  float AlphaAt(int x, int y) const { return rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3]; }

 private:
  struct LayerBox;
  LayerBox BoxOf(const SpriteLayer& layer) const;
  void Blend(int x, int y, float r, float g, float b, float a);

  PaintWindow window_;
  int width_, height_;
  std::vector<float> rgba_;  // premultiplied, 0..1
};

// A layer's shape at one size, ready to be measured many times.
class ShapeGeometry {
 public:
  ShapeGeometry(const SpriteLayer& layer, engine::Vec2 halfSize);
  // The signed distance from a point in the layer's own frame (y up) to the outline, in the units
  // of `halfSize`; negative inside.
  float Distance(engine::Vec2 point) const;
  // How far from the layer's centre the shape reaches, in the units of `halfSize`, per axis of
  // the layer's own frame.
  engine::Vec2 Reach() const;

  enum class Kind { None, RoundedRect, Circle, Star, Polygon, Ring };

 private:
  const SpriteLayer& layer_;
  Kind kind_;
  engine::Vec2 half_;
  std::vector<engine::Vec2> corners_;  // star and polygon
};

}  // namespace marble::desktop
