// Drag37a: Cupid has lost his bow and arrow. The bow first, then the arrow; with both he shoots,
// two lonely hedgehogs fall in love, and the level is won 2 s later.
#include "levels/vocabulary.h"

namespace marble {

class Drag37a : public LevelPiece<Drag37a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isArrow = false, isBowl = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isArrow, isBowl)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-arrow", "TurnOn-bowl")},
            .roles = {{isBowl, anyTime, {hint(1, CheckHint_2), attach(anim1, "TurnOn-bowl")}},
                      {isArrow, atCount(1), {hint(2, CheckHint_2), attach(anim1, "TurnOn-arrow")}}},
            .goal = {2, {onceThenLooped(anim1, name2, name3), waitWin(2)}}};
  }
};

MARBLE_LEVEL(Drag37a)

}  // namespace marble
