// Drag117a: a boy on a rooftop wants to fly like a hero. The cape first, then the cord round his
// neck, then the magic eye charm on the cord; each out of turn comes back. With all three he
// takes off, hovers over the roofs, and the level is won 2.5 s later.
#include "levels/vocabulary.h"

namespace marble {

class Drag117a : public LevelPiece<Drag117a> {
  Ref<SkeletonAnimation> anim1;
  std::string idle1, fly, win;
  bool isAo = false, isDay = false, isEye = false;

 public:
  MARBLE_FIELDS(anim1, idle1, fly, win, isAo, isDay, isEye)
  Script script() const {
    return {.created = {reload(anim1, idle1)},
            .roles = {{isAo, anyTime, {hint(1, CheckHint), attach(anim1, "coat_1_TURNON"), attach(anim1, "coat_2_TURNON")}},
                      {isDay, atCount(1), {hint(2, CheckHint), attach(anim1, "neckle_TURNON")}},
                      {isEye, atCount(2), {hint(3, CheckHint), attach(anim1, "eye_neckle_TURNON")}}},
            .goal = {3, {onceThenLooped(anim1, fly, win), waitWin(2.5)}}};
  }
};

MARBLE_LEVEL(Drag117a)

}  // namespace marble
