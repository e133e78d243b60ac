/*
 * Paints sprite layers into a float bitmap. For each pixel near a layer, PaintShape turns the
 * signed distance to the shape into coverage, while PaintPicture averages samples of an image;
 * both hand the result to Blend, which lays it over what is there, so layers must be painted from
 * back to front. BoxOf gives the layer's turned frame and PaintRows runs the loop, perhaps on
 * several threads, which works because a row writes only its own pixels. ToArgbRows takes the
 * alpha back out of the colours at the end.
 */
#include "platform/desktop/raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>

namespace marble::desktop {

using engine::Vec2;

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// Shape coordinates are a few thousand pixels at most, so the plain formula neither overflows nor
// loses precision, and costs a fraction of std::hypot's careful one.
float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Eases from 0 at `edge0` to 1 at `edge1`, flat at both ends; halfway gives 0.25 * (3 - 1) = 0.5.
// The edges must differ, or it divides by zero.
float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float RoundedRectDistance(Vec2 p, Vec2 half, float radius) {
  // A radius above the shorter half side would turn the inner box inside out, so it is capped
  // there.
  const float r = std::min({radius, half.x, half.y});
  // Symmetry folds the point into one quarter, measured from the corner circle's centre. With half
  // {10, 5} and radius 2, the point (13, 0) gives q = (5, -3) and a distance of 5 + 0 - 2 = 3.
  const Vec2 q{std::fabs(p.x) - (half.x - r), std::fabs(p.y) - (half.y - r)};
  const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// The squared distance to the nearest edge, its sign taken from how many edges a ray to the right
// crosses: an odd count is inside. Needs at least one corner.
float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
  float d = Dot(p - v[0], p - v[0]);
  bool inside = false;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    // How far along the edge the nearest point lies, 0 at v[i] and 1 at v[j]. The floor under the
    // divisor covers two corners in the same place.
    const float t = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-12f), 0.0f, 1.0f);
    const Vec2 b = w - e * t;
    d = std::min(d, Dot(b, b));
    // An edge counts only if its ends lie on different sides of the ray, so a corner shared by two
    // edges is not counted twice, and the division never meets a level edge.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return (inside ? -1 : 1) * std::sqrt(d);
}

std::vector<Vec2> StarPoints(const SpriteLayer& layer, Vec2 half) {
  std::vector<Vec2> points;
  // Outer and inner corners alternate, counter-clockwise from the top. Five spikes make ten
  // corners, 36 degrees apart.
  const int corners = layer.spikes * 2;
  for (int i = 0; i < corners; ++i) {
    const float radius = i % 2 == 0 ? 1.0f : layer.innerRadius;
    const float angle = std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / layer.spikes;
    points.push_back({std::cos(angle) * radius * half.x, std::sin(angle) * radius * half.y});
  }
  return points;
}

// Clockwise angle from the top, 0..360.
float AngleFromTop(Vec2 p) {
  // With x given first the angle runs from the y axis: (1, 0) gives 90, and (-1, 0) gives -90,
  // which becomes 270.
  const float a = std::atan2(p.x, p.y) / kDegrees;
  return a < 0 ? a + 360 : a;
}

struct Premultiplied {
  float r, g, b, a;
};

// The picture at a point between pixel centres, blended from the four nearest (bilinear).
Premultiplied Sample(const Rgba8Image& picture, float fx, float fy) {
  // Pixel centres lie at halves, hence the 0.5; the clamp repeats the border pixels outward. An fx
  // of 2.25 gives px = 1.75: a quarter of column 1 and three quarters of column 2.
  const float px = std::clamp(fx - 0.5f, 0.0f, static_cast<float>(picture.width - 1));
  const float py = std::clamp(fy - 0.5f, 0.0f, static_cast<float>(picture.height - 1));
  const int x0 = static_cast<int>(px), y0 = static_cast<int>(py);
  const int x1 = std::min(x0 + 1, picture.width - 1), y1 = std::min(y0 + 1, picture.height - 1);
  const float tx = px - static_cast<float>(x0), ty = py - static_cast<float>(y0);
  Premultiplied sum{0, 0, 0, 0};
  const auto add = [&](int x, int y, float weight) {
    const std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    // Colours are weighted by alpha before they are summed, so the colour stored in clear pixels
    // does not bleed into the edges.
    const float a = p[3] / 255.0f * weight;
    sum.r += p[0] / 255.0f * a;
    sum.g += p[1] / 255.0f * a;
    sum.b += p[2] / 255.0f * a;
    sum.a += a;
  };
  add(x0, y0, (1 - tx) * (1 - ty));
  add(x1, y0, tx * (1 - ty));
  add(x0, y1, (1 - tx) * ty);
  add(x1, y1, tx * ty);
  return sum;
}

}  // namespace

namespace {

ShapeGeometry::Kind KindOf(const std::string& shape) {
  using Kind = ShapeGeometry::Kind;
  if (shape == "roundedRect") return Kind::RoundedRect;
  if (shape == "circle") return Kind::Circle;
  if (shape == "star") return Kind::Star;
  if (shape == "polygon") return Kind::Polygon;
  if (shape == "ring") return Kind::Ring;
  return Kind::None;
}

// Runs `paint(y)` for every row from `y0` to `y1`; a large area is split into bands painted on
// threads of their own, since a level's first frame paints all of its sprites at once. Rows
// are independent, so the picture is the same either way.
template <class Paint>
void PaintRows(int y0, int y1, long long pixelsPerRow, const Paint& paint) {
  constexpr long long kPixelsPerThread = 64 * 1024;
  const long long rows = std::max(0, y1 - y0);
  const long long wanted = rows * pixelsPerRow / kPixelsPerThread;
  // 600 rows of 600 pixels hold 360000 / 65536, so five threads if the machine has them. An empty
  // or negative row width gives none, and the plain loop below handles it.
  const int threads = static_cast<int>(std::min<long long>({wanted, std::max(1u, std::thread::hardware_concurrency()), 8, rows}));
  if (threads <= 1) {
    for (int y = y0; y < y1; ++y) paint(y);
    return;
  }
  // The threads join when this vector is destroyed, so all rows are finished on return and the
  // locals the bands refer to are still alive.
  std::vector<std::jthread> bands;
  bands.reserve(static_cast<std::size_t>(threads) - 1);
  const auto band = [&](int i) {
    // Multiplying before dividing leaves no gap and no overlap: ten rows in four bands split at 2,
    // 5 and 7.
    const int from = y0 + static_cast<int>(rows * i / threads), to = y0 + static_cast<int>(rows * (i + 1) / threads);
    for (int y = from; y < to; ++y) paint(y);
  };
  for (int i = 1; i < threads; ++i) bands.emplace_back(band, i);
  band(0);
}

}  // namespace

// Keeps a reference to the layer, which must outlive this object. Corners are worked out once here
// instead of at each pixel.
ShapeGeometry::ShapeGeometry(const SpriteLayer& layer, Vec2 half) : layer_(layer), kind_(KindOf(layer.shape)), half_(half) {
  if (kind_ == Kind::Star) corners_ = StarPoints(layer, half);
  // Polygon points are shares of the whole box, so 0.5 lands on its edge: 0.5 * 2 * half.x =
  // half.x.
  if (kind_ == Kind::Polygon)
    for (Vec2 c : layer.points) corners_.push_back({c.x * 2 * half.x, c.y * 2 * half.y});
}

Vec2 ShapeGeometry::Reach() const {
  // Star and polygon corners may lie beyond the box, so they are measured; the other shapes stay
  // within it.
  if (kind_ != Kind::Star && kind_ != Kind::Polygon) return half_;
  Vec2 reach{0, 0};
  for (Vec2 c : corners_) reach = {std::max(reach.x, std::fabs(c.x)), std::max(reach.y, std::fabs(c.y))};
  return reach;
}

float ShapeGeometry::Distance(Vec2 p) const {
  const SpriteLayer& layer = layer_;
  const Vec2 half = half_;
  const float smaller = std::min(half.x, half.y);
  // The corner radius is a share of the shorter side: 0.2 with half {50, 20} gives 8.
  if (kind_ == Kind::RoundedRect) return RoundedRectDistance(p, half, layer.cornerRadius * 2 * smaller);
  // Exact for a true circle. For an ellipse it is an estimate, but its sign and its zero line are
  // right.
  if (kind_ == Kind::Circle) return (Length({p.x / half.x, p.y / half.y}) - 1) * smaller;
  if (kind_ == Kind::Star || kind_ == Kind::Polygon) return PolygonDistance(p, corners_);
  if (kind_ == Kind::Ring) {
    // For a ring, `innerRadius` is the band's thickness. With smaller = 20 and 0.2 the band is 4
    // thick, centred on radius 18: the distance is -2 there and 0 at radius 20.
    const float thickness = layer.innerRadius * smaller;
    const float band = std::fabs(Length(p) - (smaller - thickness / 2)) - thickness / 2;
    if (layer.sweep >= 360) return band;
    const float outside = AngleFromTop(p) - layer.sweep;  // degrees past the arc's end
    // Degrees become a length along the arc, to be comparable with `band`: 10 degrees at radius 18
    // are about 3.1.
    return outside > 0 ? std::max(band, outside * kDegrees * Length(p)) : band;
  }
  // With no known shape each point counts as far outside, so nothing is covered.
  return 1e9f;
}

struct Bitmap::LayerBox {
  Vec2 center;  // pixels, y down
  Vec2 half;    // pixels
  float cos, sin;
  float boxSide;  // the bitmap's smaller side, pixels
  // A pixel centre in the layer's frame, y up.
  Vec2 Local(float x, float y) const {
    // The point is turned back by the layer's angle, so shapes can be measured as if upright.
    const float dx = x - center.x, dy = center.y - y;
    return {dx * cos + dy * sin, -dx * sin + dy * cos};
  }
};

Bitmap::LayerBox Bitmap::BoxOf(const SpriteLayer& layer) const {
  // Measured in the whole box, placed in the window the bitmap holds.
  const float w = static_cast<float>(window_.fullWidth), h = static_cast<float>(window_.fullHeight);
  const float angle = layer.rotation * kDegrees;
  // The centre is an offset from the box's middle, y up, as a share of its size. With a full width
  // of 400, center.x 0.25 and left 100, it lands at 200 + 100 - 100 = 200.
  return {{w / 2 + layer.center.x * w - static_cast<float>(window_.left), h / 2 - layer.center.y * h - static_cast<float>(window_.top)},
          {layer.size.x * w / 2, layer.size.y * h / 2},
          std::cos(angle),
          std::sin(angle),
          std::min(w, h)};
}

// Takes a straight colour and stores it premultiplied. The position is not checked, so callers
// clip first.
void Bitmap::Blend(int x, int y, float r, float g, float b, float a) {
  float* px = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  const float keep = 1 - a;
  px[0] = r * a + px[0] * keep;
  px[1] = g * a + px[1] * keep;
  px[2] = b * a + px[2] * keep;
  px[3] = a + px[3] * keep;
}

void Bitmap::PaintShape(const SpriteLayer& layer) {
  if (layer.shape == "none") return;
  const LayerBox box = BoxOf(layer);
  const float outline = layer.outline.a > 0 ? layer.outlineWidth * box.boxSide : 0;
  const bool shadow = layer.shadowColor.a > 0;
  const Vec2 shadowShift{layer.shadowOffset.x * static_cast<float>(window_.fullWidth),
                         layer.shadowOffset.y * static_cast<float>(window_.fullHeight)};
  // The floor keeps SmoothStep's two edges apart when the layer asks for no blur.
  const float blur = std::max(layer.shadowBlur * box.boxSide, 0.5f);
  // A negative alpha marks a plain fill; zero is a real gradient that fades out.
  const bool gradient = layer.fillBottom.a >= 0;
  const ShapeGeometry shape(layer, box.half);
  // Only the pixels the shape or its shadow can touch: its turned box, a pixel of edge, and the
  // shadow's shift and blur.
  const Vec2 reach = shape.Reach();
  // A turned shape is bounded by the circle through its reach's corners, which holds at any angle.
  const float turned = std::fabs(box.sin) > 1e-6f ? std::hypot(reach.x, reach.y) : 0;
  const float edge = 1 + (shadow ? std::hypot(shadowShift.x, shadowShift.y) + blur : 0);
  const float reachX = (turned > 0 ? turned : reach.x) + edge, reachY = (turned > 0 ? turned : reach.y) + edge;
  const int x0 = std::clamp(static_cast<int>(std::floor(box.center.x - reachX)), 0, width_);
  const int x1 = std::clamp(static_cast<int>(std::ceil(box.center.x + reachX)), 0, width_);
  const int y0 = std::clamp(static_cast<int>(std::floor(box.center.y - reachY)), 0, height_);
  const int y1 = std::clamp(static_cast<int>(std::ceil(box.center.y + reachY)), 0, height_);
  const bool fadingRing = layer.shape == "ring" && layer.fadeTail && layer.sweep > 0;
  PaintRows(y0, y1, x1 - x0, [&](int y) {
    for (int x = x0; x < x1; ++x) {
      const Vec2 p = box.Local(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      if (shadow) {
        // The shift is applied in the layer's own frame, so the shadow turns with the layer and a
        // positive y moves it up.
        const float d = shape.Distance(p - shadowShift);
        const float a = layer.shadowColor.a * (1 - SmoothStep(-blur, blur, d));
        if (a > 0) Blend(x, y, layer.shadowColor.r, layer.shadowColor.g, layer.shadowColor.b, a);
      }
      const float d = shape.Distance(p);
      // The edge fades over one pixel: d = 0.25 covers a quarter, d = -0.5 or deeper covers it
      // all.
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      engine::Color c = layer.fill;
      if (gradient) {
        const float t = std::clamp((box.half.y - p.y) / (2 * box.half.y), 0.0f, 1.0f);
        c = {engine::Lerp(layer.fill.r, layer.fillBottom.r, t), engine::Lerp(layer.fill.g, layer.fillBottom.g, t),
             engine::Lerp(layer.fill.b, layer.fillBottom.b, t), engine::Lerp(layer.fill.a, layer.fillBottom.a, t)};
      }
      if (outline > 0) {
        // With an outline of 3, d = -1 gives 0 and the outline's colour; d = -4 gives 1 and the
        // fill's.
        const float inner = std::clamp(0.5f - (d + outline), 0.0f, 1.0f);
        c = {engine::Lerp(layer.outline.r, c.r, inner), engine::Lerp(layer.outline.g, c.g, inner),
             engine::Lerp(layer.outline.b, c.b, inner), engine::Lerp(layer.outline.a, c.a, inner)};
      }
      if (fadingRing) coverage *= std::clamp(AngleFromTop(p) / layer.sweep, 0.0f, 1.0f);
      Blend(x, y, c.r, c.g, c.b, c.a * coverage);
    }
  });
}

void Bitmap::PaintPicture(const SpriteLayer& layer, const Rgba8Image& picture) {
  if (picture.width <= 0 || picture.height <= 0) return;
  const LayerBox box = BoxOf(layer);
  // Fit inside the box, keeping the picture's proportions.
  const float scale = std::min(2 * box.half.x / picture.width, 2 * box.half.y / picture.height);
  const float w = picture.width * scale, h = picture.height * scale;
  // A turned picture may reach the corners of the square around its circle.
  const float reach = layer.rotation == 0 ? 0 : std::hypot(w, h) / 2;
  const float halfW = layer.rotation == 0 ? w / 2 : reach, halfH = layer.rotation == 0 ? h / 2 : reach;
  const int samples = std::clamp(static_cast<int>(std::ceil(1 / scale)), 1, 8);  // per axis, when shrinking
  const int x0 = std::max(0, static_cast<int>(std::floor(box.center.x - halfW)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(box.center.x + halfW)));
  const int y0 = std::max(0, static_cast<int>(std::floor(box.center.y - halfH)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(box.center.y + halfH)));
  PaintRows(y0, y1, static_cast<long long>(x1 - x0) * samples * samples, [&](int y) {
    for (int x = x0; x < x1; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          // The sample in the picture's own turned frame, y up, from its centre.
          const Vec2 local = box.Local(static_cast<float>(x) + (sx + 0.5f) / samples, static_cast<float>(y) + (sy + 0.5f) / samples);
          const float fx = (local.x + w / 2) / scale;
          const float fy = (h / 2 - local.y) / scale;
          // Skipped samples still count in `n`, so a pixel partly off the picture gets a softer
          // alpha.
          if (fx < 0 || fy < 0 || fx >= picture.width || fy >= picture.height) continue;
          const Premultiplied s = Sample(picture, fx, fy);
          r += s.r;
          g += s.g;
          b += s.b;
          a += s.a;
        }
      }
      const float n = static_cast<float>(samples * samples);
      if (a <= 0) continue;
      a /= n;
      // The sums are premultiplied; dividing by `n` averages them and by `a` makes them straight,
      // as Blend expects.
      Blend(x, y, r / n / a, g / n / a, b / n / a, a);
    }
  });
}

void Bitmap::ToArgbRows(int y0, int y1, std::uint32_t* out) const {
  // Rounded to nearest; the values are never negative, so adding a half and truncating does it.
  const auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  const std::size_t end = static_cast<std::size_t>(y1) * width_ * 4;
  for (std::size_t i = static_cast<std::size_t>(y0) * width_ * 4; i < end; i += 4, ++out) {
    const float a = rgba_[i + 3];
    if (a <= 0) {
      *out = 0;  // left clear
      continue;
    }
    // A stored 0.25 at alpha 0.5 goes out as 0.5, byte 128. Clear pixels were dealt with above, so
    // this never divides by zero.
    const float unpremultiply = 1 / a;
    *out = byte(a) << 24 | byte(rgba_[i] * unpremultiply) << 16 | byte(rgba_[i + 1] * unpremultiply) << 8 |
           byte(rgba_[i + 2] * unpremultiply);
  }
}

}  // namespace marble::desktop
