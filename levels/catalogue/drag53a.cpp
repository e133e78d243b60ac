// Drag53a: a girl off on a picnic. Her lamb comes to her, the cake batter goes into the oven, and
// the picnic basket with the fresh cake, which appears once the cake is baked, goes on her arm;
// any order, and with all three she skips off. The laundry basket is not for picnics.
#include "levels/vocabulary.h"

namespace marble {

class Drag53a : public LevelPiece<Drag53a> {
  Ref<GameObject> objOn, objOff;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isSheep = false, isCook = false, isBack1 = false, isBack2 = false;

 public:
  MARBLE_FIELDS(objOn, objOff, anim1, name1, name2, isSheep, isCook, isBack1, isBack2)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-gio2", "TurnOn-banh", "TurnOn-gio", "TurnOn-cuu")},
            .roles = {{isSheep, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-cuu")}},
                      {isCook, anyTime, {hint(2, CheckHint), show(objOn), hide(objOff)}},
                      {isBack1, never, {}},
                      // Shown with the baked cake, in the middle of the level: it keeps the count.
                      Role{isBack2, anyTime,
                           {hint(3, CheckHint), attach(anim1, "TurnOn-gio"), attach(anim1, "TurnOn-gio2"),
                            attach(anim1, "TurnOn-banh")}}
                          .shownLate()},
            .goal = {3, {play(anim1, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag53a)

}  // namespace marble
