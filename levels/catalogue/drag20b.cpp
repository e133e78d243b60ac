// Drag20b: the tap that finishes the padlock level. It does nothing until both Drag20a pieces are
// in; then the first tap clears the last hint step, starts the animator, shows the reward and
// wins. It acts once: later taps do nothing.
#include "levels/catalogue/drag20.h"
#include "core/game_controller.h"
#include "platform/animator.h"

namespace marble {

class Drag20b : public Component {
 public:
  static void Reflect(Reflector<Drag20b>& r) {
    r.field("anim", &Drag20b::anim).field("obj", &Drag20b::obj).field("hintManager", &Drag20b::hintManager);
  }

 protected:
  void OnMouseDown() override {
    if (done || GameController::Instance->isOnSetting || Drag20a::count != 2) return;
    done = true;
    hintManager->isHint3 = false;
    hintManager->CheckHint();
    anim->set_enabled(true);
    obj->SetActive(true);
    if (auto& win = GameController::Instance->m_WinAction) win();
  }

 private:
  Ref<Animator> anim;
  Ref<GameObject> obj;
  Ref<HintManager> hintManager;
  bool done = false;
};

MARBLE_COMPONENT(Drag20b)

}  // namespace marble
