// Drag57: a painter ready to paint a bare wall. His mask, the masking tape and the paint, in any
// order; with all three he rolls the wall sky blue and the level is won.
#include "levels/vocabulary.h"

namespace marble {

class Drag57 : public LevelPiece<Drag57> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isMask = false, isPaint = false, isTage = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, isMask, isPaint, isTage)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-mash", "TurnOn-tape", "TurnOn-paint")},
            .roles = {{isMask, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-mash")}},
                      {isPaint, anyTime, {hint(2, CheckHint), attach(anim1, "TurnOn-paint")}},
                      {isTage, anyTime, {hint(3, CheckHint), attach(anim1, "TurnOn-tape")}}},
            .goal = {3, {play(anim1, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag57)

}  // namespace marble
