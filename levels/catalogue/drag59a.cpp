// Drag59a: a handyman who wants to hang his picture on a bare wall. The hammer and the nail, in
// either order; with both he knocks the nail in, the picture goes up, and the level is won 3 s later.
#include "levels/vocabulary.h"

namespace marble {

class Drag59a : public LevelPiece<Drag59a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isHammer = false, isNail = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isHammer, isNail)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-hammer", "TurnOn-duc")},
            .roles = {{isHammer, anyTime, {hint(1, CheckHint_2), attach(anim1, "TurnOn-hammer", "thum_hammer")}},
                      {isNail, anyTime, {hint(2, CheckHint_2), attach(anim1, "TurnOn-duc", "nail")}}},
            .goal = {2, {onceThenLooped(anim1, name2, name3), waitWin(3)}}};
  }
};

MARBLE_LEVEL(Drag59a)

}  // namespace marble
