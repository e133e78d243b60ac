// Drag91ab and Drag91ab2, one level: a broken claw machine with a candy bar inside. The hook, the
// lever and the coin go in in any order; then a pull on the lever (Drag91ab2) works the claw,
// which lifts the candy bar out a second later and wins.
#include "levels/drag_trigger.h"
#include "levels/vocabulary.h"

namespace marble {

class Drag91ab : public LevelPiece<Drag91ab> {
  Ref<GameObject> objOn;
  bool isCoin = false, isMoc = false, isCanGat = false;

 public:
  MARBLE_FIELDS(objOn, isCoin, isMoc, isCanGat)
  Script script() const {
    return {.roles = {{isMoc, anyTime, {hint(1, CheckHint_4)}},
                      {isCanGat, anyTime, {hint(2, CheckHint_4)}},
                      {isCoin, anyTime, {hint(3, CheckHint_4)}}},
            .roleless = staysPut,
            .arrival = {roleActions, show(objOn), hideSelf},  // no goal: the count of 3 arms the lever
            .hintsElsewhere = {4}};
  }
};

MARBLE_LEVEL(Drag91ab)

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
