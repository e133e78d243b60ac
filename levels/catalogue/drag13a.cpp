// Drag13a: a girl dreams of the royal ball: the gown, the flowers and the paper crown she made, in
// any order; then she is in the ballroom.
#include "levels/vocabulary.h"

namespace marble {

class Drag13a : public LevelPiece<Drag13a> {
  Ref<GameObject> bgActive;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isDress = false, isFlower = false, isCraft = false;

 public:
  MARBLE_FIELDS(bgActive, anim1, name1, name2, isDress, isFlower, isCraft)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-hoa", "TurnOn-vay", "TurnOn-dau")},
            .roles = {{isDress, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-vay")}},
                      {isFlower, anyTime, {hint(2, CheckHint), attach(anim1, "TurnOn-hoa")}},
                      {isCraft, anyTime, {hint(3, CheckHint), attach(anim1, "TurnOn-dau")}}},
            .goal = {3, {show(bgActive), play(anim1, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag13a)

}  // namespace marble
