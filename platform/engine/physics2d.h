#pragma once
// 2D collider shapes. They take pointer presses, and report contacts: when two shapes start
// touching and at least one of them belongs to a body, both sides get the contact step. A shape
// that moved since the last step is swept along its way, so a fast drag cannot pass through.
// Shapes follow position and scale; boxes stay axis-aligned.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

namespace marble::engine {

class Collider2D : public Component {
 public:
  Vec2 offset;
  bool isTrigger = false;

  virtual bool OverlapPoint(Vec2 world) const = 0;
  bool Touches(const Collider2D& other) const;

  struct Shape {
    bool circle = false;
    Vec2 center;
    Vec2 halfSize;  // box
    float radius = 0;
  };
  virtual Shape WorldShape() const = 0;
  static bool ShapesTouch(const Shape& a, const Shape& b);
  // Whether two shapes moving in a straight line from `a0`, `b0` to `a1`, `b1` over one step
  // touch somewhere on the way, so that a shape moved fast does not pass through another unseen.
  static bool SweptShapesTouch(const Shape& a0, const Shape& a1, const Shape& b0, const Shape& b1);
  // The box around a shape's way from `before` to `after`: two shapes whose boxes are apart
  // cannot touch on their way (SweptShapesTouch is false for them).
  struct Box {
    Vec2 min, max;
  };
  static Box SweptBox(const Shape& before, const Shape& after);

  // The shape at the last physics step it took part in, and that step's number.
  Shape lastShape;
  std::uint64_t lastStep = 0;  // 0: none yet

 protected:
  void OnEnterWorld(Engine& engine) override;
};

class BoxCollider2D : public Collider2D {
 public:
  static void Reflect(Reflector<BoxCollider2D>& r);
  Vec2 size{1, 1};
  bool OverlapPoint(Vec2 world) const override;
  Shape WorldShape() const override;
};

class CircleCollider2D : public Collider2D {
 public:
  static void Reflect(Reflector<CircleCollider2D>& r);
  float radius = 0.5f;
  bool OverlapPoint(Vec2 world) const override;
  Shape WorldShape() const override;
};

class Rigidbody2D;

// A shape taking part in one physics step, with its body and its world placement worked out once.
struct ContactCandidate {
  Collider2D* collider;
  const Rigidbody2D* body;
  Collider2D::Shape shape;
  Collider2D::Shape before;  // at the previous step; the same as `shape` when it was not there
  Collider2D::Box way;       // around both
};

// Marks an object (and its children's shapes) as a moving body whose contacts are reported.
class Rigidbody2D : public Component {
 public:
  static void Reflect(Reflector<Rigidbody2D>& r);
};

}  // namespace marble::engine
