// Drag112ab: game day, and the boy is still in his blue pyjamas. The cap, the kit and the boots go
// on in any order; with all three he shoots, then cheers, and the level is won 2.5 s later.
#include "levels/vocabulary.h"

namespace marble {

class Drag112ab : public LevelPiece<Drag112ab> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isGiay = false, isAo = false, isToc = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isGiay, isAo, isToc)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "hand_BLUE_L")},
            .roles = {{isToc, anyTime, {hint(1, CheckHint), attach(anim1, "hat_BLUE_TURNON")}},
                      {isAo, anyTime,
                       {hint(2, CheckHint), attach(anim1, "body_BLUE", "body_BLUE_2_TURNON"),
                        attach(anim1, "hand_BLUE_R", "hand_BLUE_2_R"), attach(anim1, "hand_BLUE_L", "hand_BLUE_2_TURNON_L"),
                        clear(anim1, "hand_BLUE_1_L")}},
                      {isGiay, anyTime, {hint(3, CheckHint), attach(anim1, "shoes_BLUE", "shoes_BLUE_2_TURNON")}}},
            .goal = {3, {onceThenLooped(anim1, name2, name3), waitWin(2.5)}}};
  }
};

MARBLE_LEVEL(Drag112ab)

}  // namespace marble
