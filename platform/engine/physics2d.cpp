#include "platform/engine/physics2d.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/runtime.h"

namespace marble::engine {

void Collider2D::OnEnterWorld(Engine& engine) { engine.colliders().push_back(this); }

namespace {
Vec2 Center(const Collider2D& c) {
  const Vec3 p = c.transform().TransformPoint({c.offset.x, c.offset.y, 0});
  return {p.x, p.y};
}
}  // namespace

bool Collider2D::Touches(const Collider2D& other) const { return ShapesTouch(WorldShape(), other.WorldShape()); }

bool Collider2D::ShapesTouch(const Shape& a, const Shape& b) {
  if (a.circle && b.circle) return Distance(a.center, b.center) <= a.radius + b.radius;
  if (!a.circle && !b.circle)
    return std::fabs(a.center.x - b.center.x) <= a.halfSize.x + b.halfSize.x &&
           std::fabs(a.center.y - b.center.y) <= a.halfSize.y + b.halfSize.y;
  const Shape& box = a.circle ? b : a;
  const Shape& circle = a.circle ? a : b;
  const float nx = std::clamp(circle.center.x, box.center.x - box.halfSize.x, box.center.x + box.halfSize.x);
  const float ny = std::clamp(circle.center.y, box.center.y - box.halfSize.y, box.center.y + box.halfSize.y);
  return Distance(circle.center, Vec2{nx, ny}) <= circle.radius;
}

namespace {

struct Bounds {
  Vec2 min, max;
};

Bounds BoundsOf(const Collider2D::Shape& s) {
  const Vec2 half = s.circle ? Vec2{s.radius, s.radius} : s.halfSize;
  return {s.center - half, s.center + half};
}

Bounds Union(Bounds a, Bounds b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)}, {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

bool Overlap(Bounds a, Bounds b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// The smallest width of a shape: a sweep that samples its way at half that spacing cannot step
// over anything.
float Thickness(const Collider2D::Shape& s) { return s.circle ? 2 * s.radius : 2 * std::min(s.halfSize.x, s.halfSize.y); }

}  // namespace

Collider2D::Box Collider2D::SweptBox(const Shape& before, const Shape& after) {
  // Widened by the size of a shape's own numbers' rounding, so that shapes the touch tests find
  // touching (edge to edge, after rounding) always have boxes that overlap; a circle's box takes
  // the size of its radius, whatever its sign.
  auto widened = [](const Shape& s) {
    const Vec2 half = s.circle ? Vec2{std::fabs(s.radius), std::fabs(s.radius)} : Vec2{std::fabs(s.halfSize.x), std::fabs(s.halfSize.y)};
    const float hair = 1e-6f * (std::fabs(s.center.x) + std::fabs(s.center.y) + half.x + half.y);
    return Bounds{s.center - half - Vec2{hair, hair}, s.center + half + Vec2{hair, hair}};
  };
  const Bounds way = Union(widened(before), widened(after));
  return {way.min, way.max};
}

bool Collider2D::SweptShapesTouch(const Shape& a0, const Shape& a1, const Shape& b0, const Shape& b1) {
  if (ShapesTouch(a1, b1)) return true;
  if (!Overlap(Union(BoundsOf(a0), BoundsOf(a1)), Union(BoundsOf(b0), BoundsOf(b1)))) return false;
  // Sample the relative way at intervals of at most half the thinner shape (and never below a
  // hundredth of a unit), so no sample can jump from one side of the other shape to the other.
  constexpr int kMostSamples = 256;
  const float way = std::max(Distance(a0.center, a1.center), Distance(b0.center, b1.center));
  const float spacing = std::max(0.5f * std::min(Thickness(a1), Thickness(b1)), 0.01f);
  const int samples = std::clamp(static_cast<int>(std::ceil(way / spacing)), 1, kMostSamples);
  for (int i = 0; i < samples; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(samples);
    Shape a = a1, b = b1;
    a.center = a0.center + (a1.center - a0.center) * t;
    b.center = b0.center + (b1.center - b0.center) * t;
    if (ShapesTouch(a, b)) return true;
  }
  return false;
}

void BoxCollider2D::Reflect(Reflector<BoxCollider2D>& r) {
  r.field("size", &BoxCollider2D::size).field("offset", &BoxCollider2D::offset).field("isTrigger", &BoxCollider2D::isTrigger);
}

Collider2D::Shape BoxCollider2D::WorldShape() const {
  const Vec3 s = transform().lossyScale();
  return {false, Center(*this), {std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2}, 0};
}

bool BoxCollider2D::OverlapPoint(Vec2 p) const {
  const Shape box = WorldShape();
  return std::fabs(p.x - box.center.x) <= box.halfSize.x && std::fabs(p.y - box.center.y) <= box.halfSize.y;
}

void CircleCollider2D::Reflect(Reflector<CircleCollider2D>& r) {
  r.field("radius", &CircleCollider2D::radius).field("offset", &CircleCollider2D::offset).field("isTrigger", &CircleCollider2D::isTrigger);
}

Collider2D::Shape CircleCollider2D::WorldShape() const {
  const Vec3 s = transform().lossyScale();
  return {true, Center(*this), {}, radius * std::max(std::fabs(s.x), std::fabs(s.y))};
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
  const Shape circle = WorldShape();
  return Distance(p, circle.center) <= circle.radius;
}

void Rigidbody2D::Reflect(Reflector<Rigidbody2D>&) {}

MARBLE_COMPONENT(BoxCollider2D)
MARBLE_COMPONENT(CircleCollider2D)
MARBLE_COMPONENT(Rigidbody2D)

}  // namespace marble::engine
