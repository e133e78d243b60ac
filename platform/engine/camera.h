#pragma once
// An orthographic camera looking along +z. Screen points are in pixels from the bottom-left
// corner; a screen point's z is the depth in front of the camera.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

namespace marble::engine {

class Camera : public Component {
 public:
  static void Reflect(Reflector<Camera>& r);
  // The first active camera tagged "MainCamera"; nullptr when there is none.
  static Camera* main();

  float orthographicSize = 5;  // half the visible height in world units

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;

 protected:
  void OnEnterWorld(Engine& engine) override;
};

}  // namespace marble::engine
