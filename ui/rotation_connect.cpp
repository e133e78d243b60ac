/*
 * Keeps its own running angle, advances it by frame time and writes it to the transform, then
 * calls the network check, which can hide the panel this spinner belongs to.
 */
#include "ui/rotation_connect.h"

#include "ui/ui_controller.h"

namespace marble {

namespace {
constexpr float kDegreesPerSecond = -300;  // falling angle about z: clockwise on screen
}

void RotationConnect::Reflect(Reflector<RotationConnect>& r) {
  r.field("rotationEuler", &RotationConnect::rotationEuler);
}

void RotationConnect::Update() {
  // At 60 frames a second a step is -5 degrees, and a full turn takes 1.2 seconds at any frame
  // rate.
  rotationEuler = rotationEuler + Vec3{0, 0, kDegreesPerSecond} * Time::deltaTime();
  Transform& t = transform();
  t.SetLocalEulerAngles({rotationEuler.x, rotationEuler.y, t.localEulerAngles().z});
  t.SetRotationZ(rotationEuler.z);
  UiController::Instance().CheckInter2();
}

MARBLE_COMPONENT(RotationConnect)

}  // namespace marble
