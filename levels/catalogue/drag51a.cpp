// Drag51a: a farmer's pumpkin will not grow. A fence board keeps the hen off the patch and the
// manure feeds the sprout, in either order; with both, the pumpkin swells and, 0.8 s later, the
// farmer's giant pumpkin wins the level.
#include "levels/vocabulary.h"

namespace marble {

class Drag51a : public LevelPiece<Drag51a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isBoard = false, isShit = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isBoard, isShit)
  MARBLE_ROUTINES(WaitAnim)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-board")},
            .roles = {{isBoard, anyTime, {hint(1, CheckHint_2), attach(anim1, "TurnOn-board")}},
                      {isShit, anyTime, {hint(2, CheckHint_2), play(anim1, name2)}}},
            .goal = {2, {call("WaitAnim", 0.8)}},
            .routines = {{"WaitAnim", {play(anim1, name3), winNow}}}};
  }
};

MARBLE_LEVEL(Drag51a)

}  // namespace marble
