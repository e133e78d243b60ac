// Drag26a: Grandpa wants to cook onion soup. The shopping bag, the chopping board and the knife
// go to him in any order; the onion, which appears in the bag once the bag is on the table, goes
// on the board last. He chops it, cries, the soup steams, and the level is won 2.5 s later.
#include "levels/vocabulary.h"

namespace marble {

class Drag26a : public LevelPiece<Drag26a> {
  Ref<GameObject> objBag;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isBag = false, isBoard = false, isKinfe = false, isHanhTay = false;

 public:
  MARBLE_FIELDS(objBag, anim1, name1, name2, name3, isBag, isBoard, isKinfe, isHanhTay)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-knife", "TurnOn-bag_1", "TurnOn-bag_2", "TurnOff-onion",
                                                    "TurnOn-orange", "TurnOn-thot")},
            .roles = {{isBag, anyTime, {show(objBag), hint(2, CheckHint_4)}},
                      {isBoard, anyTime, {attach(anim1, "TurnOn-thot"), hint(1, CheckHint_4)}},
                      {isKinfe, anyTime, {attach(anim1, "TurnOn-knife"), hint(3, CheckHint_4)}},
                      Role{isHanhTay, atCount(3), {hint(4, CheckHint_4)}}.shownLate()},
            .goal = {4, {onceThenLooped(anim1, name2, name3), waitWin(2.5)}}};
  }
};

MARBLE_LEVEL(Drag26a)

}  // namespace marble
