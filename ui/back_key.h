#pragma once
// The phone's back key (Escape on the desktop): on the game screen it runs its calls, which the
// scene data points at the settings panel. While one of the panels it names is open the key does
// nothing, so it never stacks a panel on the win panel or the level list.

#include <vector>

#include "platform/engine.h"

namespace marble {

class BackKey : public Component {
 public:
  static void Reflect(Reflector<BackKey>& r);

 protected:
  void Update() override;

 private:
  std::vector<ButtonCall> onBack;
  std::vector<Ref<GameObject>> blockedBy;
};

}  // namespace marble
