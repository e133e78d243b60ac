// Drag30a: the queen overslept on parade day. The comb tames her hair, the crown and the royal
// gown go on, in any order; then she stretches, waves and parades, and the win comes 3 s later.
#include "levels/vocabulary.h"

namespace marble {

class Drag30a : public LevelPiece<Drag30a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3, name4;
  bool isHair = false, isCrown = false, isClothes = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, name4, isHair, isCrown, isClothes)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-crown", "TurnOn-hair2", "TurnOn-hair1")},
            .roles = {{isHair, anyTime,
                       {attach(anim1, "TurnOn-hair2"), attach(anim1, "TurnOn-hair1"), clear(anim1, "TurnOff-hair"),
                        hint(1, CheckHint)}},
                      {isCrown, anyTime, {attach(anim1, "TurnOn-crown"), hint(2, CheckHint)}},
                      {isClothes, anyTime, {attach(anim1, "clothes"), hint(3, CheckHint)}}},
            .goal = {3, {once(anim1, name2, {once(anim1, name3, {play(anim1, name4)})}), waitWin(3)}}};
  }
};

MARBLE_LEVEL(Drag30a)

}  // namespace marble
