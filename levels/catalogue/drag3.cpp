// Drag3: three keys go back into the keyboard, in any order, and stay there; once the third is
// let go, the keys are pressed one after another, Shift, 3, F, each by its own key-frame
// animator, half a second apart, and the last press wins.
#include "levels/vocabulary.h"

namespace marble {

class Drag3 : public LevelPiece<Drag3> {
  Ref<Animator> anim_Shitf, anim_3, anim_F;
  bool isShift = false, isPhim3 = false, isPhimF = false;

 public:
  MARBLE_FIELDS(anim_Shitf, anim_3, anim_F, isShift, isPhim3, isPhimF)
  MARBLE_ROUTINES(Anim1, Anim2, Anim3)
  Script script() const {
    return {.roles = {{isShift, anyTime, {hint(1, CheckHint)}},
                      {isPhim3, anyTime, {hint(2, CheckHint)}},
                      {isPhimF, anyTime, {hint(3, CheckHint)}}},
            .goal = {3, {call("Anim1", 0.5)}, atRelease},
            .arrival = {roleActions},  // the keys stay in the keyboard, to be pressed
            .routines = {{"Anim1", {enable(anim_Shitf), call("Anim2", 0.5)}},
                         {"Anim2", {enable(anim_3), call("Anim3", 0.5)}},
                         {"Anim3", {enable(anim_F), winNow}}}};
  }
};

MARBLE_LEVEL(Drag3)

}  // namespace marble
