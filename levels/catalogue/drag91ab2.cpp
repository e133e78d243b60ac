// The claw machine's lever: see levels/catalogue/drag91ab.h.
#include "levels/catalogue/drag91ab.h"
#include "levels/drag_trigger.h"

namespace marble {

// The lever, pulled once everything is in. It fires once: it moves the count on to 4.
class Drag91ab2 : public CountedPiece<Drag91ab2, DragTrigger> {
 public:
  Ref<Animator> animCanGat, animThanhKeo;

  static void Reflect(Reflector<Drag91ab2>& r) {
    ReflectScript(r);  // no isDrag in the data: the count moved on to 4 keeps it from firing again
    r.field("animCanGat", &Drag91ab2::animCanGat)
        .field("animThanhKeo", &Drag91ab2::animThanhKeo)
        .method("WaitThanhKeo", &Drag91ab2::WaitThanhKeo);
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    DragTrigger::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 4);
    needs.Reference("animCanGat", animCanGat);
    needs.Reference("animThanhKeo", animThanhKeo);
  }
  void WaitThanhKeo() {
    animThanhKeo->set_enabled(true);
    WinNow();
  }

 protected:
  bool TouchOpen() const override { return Drag91ab::count == 3; }
  void Fired() override {
    animCanGat->set_enabled(true);
    Step(4, &HintManager::CheckHint_4);
    Invoke("WaitThanhKeo", 1);
    Drag91ab::count = 4;
  }
};

MARBLE_LEVEL(Drag91ab2)

}  // namespace marble
