// Drag7a: a boy on a scorching day gets a cap for the sun and a belt for his sagging jeans, in
// either order; with both he cools off.
#include "levels/vocabulary.h"

namespace marble {

class Drag7a : public LevelPiece<Drag7a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isHat = false, isBelt = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, isHat, isBelt)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-belt", "TurnOn-hat")},
            .roles = {{isBelt, anyTime, {hint(2, CheckHint_2), attach(anim1, "TurnOn-belt", "lv7/TurnOn-belt")}},
                      {isHat, anyTime, {hint(1, CheckHint_2), attach(anim1, "TurnOn-hat", "lv7/TurnOn-hat")}}},
            .goal = {2, {play(anim1, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag7a)

}  // namespace marble
