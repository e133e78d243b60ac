/*
 * Converts points between world units and screen pixels from the camera's position, its
 * orthographic size and the engine's current screen size. The two conversions undo each other, so
 * a change to one needs its mirror in the other. Cameras join the engine's list on entering the
 * world, and main() searches that list.
 */
#include "platform/engine/camera.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

namespace marble::engine {

void Camera::Reflect(Reflector<Camera>& r) { r.field("orthographicSize", &Camera::orthographicSize); }

Camera* Camera::main() {
  for (Camera* camera : Engine::Current().cameras())
    if (camera->isActiveAndEnabled() && camera->gameObject().CompareTag("MainCamera")) return camera;
  return nullptr;
}

void Camera::OnEnterWorld(Engine& engine) { engine.cameras().push_back(this); }

// With size 5 on an 800x600 screen and the camera at the origin, world (0, 5) becomes pixel (400,
// 600), the middle of the top edge.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Engine& engine = Engine::Current();
  const float w = static_cast<float>(engine.screenWidth()), h = static_cast<float>(engine.screenHeight());
  const Vec3 eye = transform().position();
  const float halfHeight = orthographicSize, halfWidth = orthographicSize * w / h;
  return {(world.x - eye.x) / halfWidth * (w / 2) + w / 2, (world.y - eye.y) / halfHeight * (h / 2) + h / 2,
          world.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Engine& engine = Engine::Current();
  const float w = static_cast<float>(engine.screenWidth()), h = static_cast<float>(engine.screenHeight());
  const Vec3 eye = transform().position();
  const float halfHeight = orthographicSize, halfWidth = orthographicSize * w / h;
  // Depth is added to the camera's z: from z = -10, a screen z of 10 lands on world z = 0.
  return {eye.x + (screen.x - w / 2) / (w / 2) * halfWidth, eye.y + (screen.y - h / 2) / (h / 2) * halfHeight,
          eye.z + screen.z};
}

MARBLE_COMPONENT(Camera)

}  // namespace marble::engine
