// Drag20a and Drag20b, one level: a bird is locked in a cage. Two keys, in either order, each
// fills its keyhole in the padlock; with both in, the padlock springs open. Then a tap on the cage
// (Drag20b) opens it, lets the bird out and wins.
#include "core/game_controller.h"
#include "levels/vocabulary.h"

namespace marble {

class Drag20a : public LevelPiece<Drag20a> {
  Ref<GameObject> objActive, lockKhoa, unlockKhoa;
  bool is2 = false, is6 = false;

 public:
  MARBLE_FIELDS(objActive, lockKhoa, unlockKhoa, is2, is6)
  Script script() const {
    return {.roles = {{is6, anyTime, {hint(1, CheckHint)}},  //
                      {is2, anyTime, {hint(2, CheckHint)}}},
            // No goal: the count of 2 arms the tap.
            .arrival = {roleActions, hide(objActive), whenCount(2, {hide(lockKhoa), show(unlockKhoa)}), hideSelf}};
  }
};

MARBLE_LEVEL(Drag20a)

// The tap that finishes the level, once both keys are in. It acts once: later taps neither clear
// the last hint step again nor win again.
class Drag20b : public Component {
  Ref<Animator> anim;
  Ref<GameObject> obj;
  Ref<HintManager> hintManager;
  bool done = false;

 public:
  static void Reflect(Reflector<Drag20b>& r) {
    r.field("anim", &Drag20b::anim).field("obj", &Drag20b::obj).field("hintManager", &Drag20b::hintManager);
  }

 protected:
  void OnMouseDown() override {
    GameController& game = *GameController::Instance;
    if (done || game.isOnSetting || Drag20a::count != 2) return;
    done = true;
    hintManager->isHint3 = false;
    hintManager->CheckHint();
    anim->set_enabled(true);
    obj->SetActive(true);
    if (game.m_WinAction) game.m_WinAction();
  }
};

MARBLE_COMPONENT(Drag20b)

}  // namespace marble
