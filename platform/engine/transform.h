#pragma once
// Placement of a scene object: local position (with depth z), rotation as Euler angles in degrees
// and scale, relative to the parent. The world is 2D: only the rotation about z turns things.

#include <string_view>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace marble::engine {

class GameObject;

class Transform final : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;
  Transform& root();
  std::size_t childCount() const;
  Transform& GetChild(std::size_t index) const;
  // A child by relative path ("Panel/Button"), inactive ones included; nullptr when absent.
  Transform* Find(std::string_view path) const;

  // Moves this object under `parent` (nullptr: to its scene's roots). With worldPositionStays the
  // object keeps its world placement; otherwise it keeps its local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotationZ() const;  // world rotation about z, degrees
  void SetRotationZ(float degrees);
  Vec3 lossyScale() const;

  // Where the object is in the world, and the local values that put it there under `parent`
  // (nullptr: at the top), used to keep world placement when an object changes parent.
  struct WorldPlacement {
    Vec3 position;
    float rotationZ = 0;
    Vec3 scale{1, 1, 1};
  };
  WorldPlacement worldPlacement() const { return {position(), rotationZ(), lossyScale()}; }
  void SetLocalsFor(const WorldPlacement& world, const Transform* parent);

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  struct Affine {  // world = m * local + t (in x, y); z adds up with its scale
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float zScale = 1, tz = 0;
  };
  Affine LocalToWorld() const;

  GameObject* owner_;
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace marble::engine
