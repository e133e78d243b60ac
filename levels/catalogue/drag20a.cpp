// Drag20a and Drag20b, one level: a bird is locked in a cage. Two keys, in either order, each
// fills its keyhole in the padlock; with both in, the padlock springs open. Then a tap on the cage
// (Drag20b) opens it, lets the bird out and wins.
#include "levels/tap_piece.h"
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

// The tap that finishes the level, once both keys are in. A tap piece acts once: later taps
// neither clear the last hint step again nor win again.
class Drag20b : public CountedPiece<Drag20b, TapPiece> {
  Ref<Animator> anim;
  Ref<GameObject> obj;

 public:
  static void Reflect(Reflector<Drag20b>& r) {
    ReflectTap(r);
    r.field("anim", &Drag20b::anim).field("obj", &Drag20b::obj);
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    TapPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Reference("anim", anim);
    needs.Reference("obj", obj);
  }

 protected:
  bool TouchOpen() const override { return Drag20a::count == 2; }
  void Tapped() override {
    Step(3, &HintManager::CheckHint);
    anim->set_enabled(true);
    obj->SetActive(true);
    WinNow();
  }
};

MARBLE_LEVEL(Drag20b)

}  // namespace marble
