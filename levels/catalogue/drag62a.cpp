// Drag62a: a spicy-food fan at his barbecue. The skewer and the chilli go on the grill in either
// order; with both he bites in, breathes fire and beams, and the level is won 2.5 s later.
#include "levels/vocabulary.h"

namespace marble {

class Drag62a : public LevelPiece<Drag62a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isOt = false, isXien = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isOt, isXien)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-ot", "TurnOn-meat")},
            .roles = {{isOt, anyTime, {hint(2, CheckHint_2), attach(anim1, "TurnOn-ot")}},
                      {isXien, anyTime, {hint(1, CheckHint_2), attach(anim1, "TurnOn-meat", "meat_1")}}},
            .goal = {2, {onceThenLooped(anim1, name2, name3), waitWin(2.5)}}};
  }
};

MARBLE_LEVEL(Drag62a)

}  // namespace marble
