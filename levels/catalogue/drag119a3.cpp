// The lift's hand crank: see levels/catalogue/drag119.h.
#include "levels/catalogue/drag119.h"
#include "levels/drag_trigger.h"

namespace marble {

// Wound once the power is off: its animator brings the lift down; it fires once and moves the
// count on to 3.
class Drag119a3 : public CountedPiece<Drag119a3, DragTrigger> {
 public:
  Ref<Animator> anim;

  static void Reflect(Reflector<Drag119a3>& r) {
    ReflectTrigger(r);
    r.field("anim", &Drag119a3::anim);
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    DragTrigger::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Reference("anim", anim);
  }

 protected:
  bool TouchOpen() const override { return Drag119a::count == 2; }
  void Fired() override {
    Step(3, &HintManager::CheckHint_4);
    anim->set_enabled(true);
    Drag119a::count += 1;
  }
};

MARBLE_LEVEL(Drag119a3)

}  // namespace marble
