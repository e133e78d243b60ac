// Drag10a: the king is bored, so a plain man becomes his jester: face paint, the orange tunic and
// the balloon trousers, in any order; then his neat hair gives way to the jester's hat, he juggles
// and the king laughs. The plain face "TurnOff-Head" covers the painted one below it.
#include "levels/vocabulary.h"

namespace marble {

class Drag10a : public LevelPiece<Drag10a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isballoon = false, isorange = false, ismakeup = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, isballoon, isorange, ismakeup)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-ao", "TurnOn-quan")},
            .roles = {{isballoon, anyTime, {hint(3, CheckHint), attach(anim1, "TurnOn-quan", "lv10/TurnOn-quan")}},
                      {ismakeup, anyTime, {hint(1, CheckHint), clear(anim1, "TurnOff-Head")}},
                      {isorange, anyTime, {hint(2, CheckHint), attach(anim1, "TurnOn-ao", "lv10/TurnOn-ao")}}},
            .goal = {3, {clear(anim1, "TurnOff-Head", "TurnOff-toc"), play(anim1, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag10a)

}  // namespace marble
