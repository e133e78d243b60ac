#pragma once
// The no-internet panel's spinner: turns clockwise and asks for the network every frame, so that
// the panel goes away by itself once the connection is back. It runs only while the panel shows.

#include "platform/engine.h"

namespace marble {

class RotationConnect : public Component {
 public:
  static void Reflect(Reflector<RotationConnect>& r);

 protected:
  void Update() override;

 private:
  Vec3 rotationEuler;  // degrees about x, y and z
};

}  // namespace marble
