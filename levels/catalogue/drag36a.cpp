// Drag36a: a builder off to the building site needs his safety gear: goggles, a safety vest and a
// hard hat, in any order; with all three on he starts drilling.
#include "levels/vocabulary.h"

namespace marble {

class Drag36a : public LevelPiece<Drag36a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isHat = false, isBaoHo = false, isGlass = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, isHat, isBaoHo, isGlass)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-hat", "TurnOn-baoho", "TurnOn-glasses")},
            .roles = {{isGlass, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-glasses")}},
                      {isBaoHo, anyTime, {hint(2, CheckHint), attach(anim1, "TurnOn-baoho")}},
                      {isHat, anyTime, {hint(3, CheckHint), attach(anim1, "TurnOn-hat")}}},
            .goal = {3, {play(anim1, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag36a)

}  // namespace marble
