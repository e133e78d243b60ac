// The lift's main switch: see levels/catalogue/drag119.h.
#include "levels/catalogue/drag119.h"
#include "levels/drag_trigger.h"

namespace marble {

// Thrown once the box is open; it fires once and moves the count on to 2.
class Drag119a2 : public CountedPiece<Drag119a2, DragTrigger> {
 public:
  Ref<Drag119a> controller;

  static void Reflect(Reflector<Drag119a2>& r) {
    ReflectTrigger(r);
    r.field("controller", &Drag119a2::controller);
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    DragTrigger::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 2);
    needs.Reference("controller", controller);
  }

 protected:
  bool TouchOpen() const override { return Drag119a::count == 1; }
  void Fired() override {
    Step(2, &HintManager::CheckHint_4);
    controller->Off_Dien();
    Drag119a::count += 1;
  }
};

MARBLE_LEVEL(Drag119a2)

}  // namespace marble
