// Drag46a: a surprise party that is not ready yet. The red, the blue and the pink balloon are tied
// to the cake table in any order; with the third the plain room becomes the party, the disco
// ball swings and confetti falls, which wins.
#include "levels/vocabulary.h"

namespace marble {

class Drag46a : public LevelPiece<Drag46a> {
  Ref<GameObject> objActive, bgOn, bgOff;  // objActive: this balloon, tied to the table
  Ref<Animator> anim;
  bool isRed = false, isBlue = false, isPink = false;

 public:
  MARBLE_FIELDS(objActive, bgOn, bgOff, anim, isRed, isBlue, isPink)
  Script script() const {
    return {.roles = {{isRed, anyTime, {hint(1, CheckHint)}},
                      {isBlue, anyTime, {hint(2, CheckHint)}},
                      {isPink, anyTime, {hint(3, CheckHint)}}},
            .goal = {3, {hide(bgOff), show(bgOn), enable(anim), winNow}},
            .arrival = {roleActions, goalTest, show(objActive), hideSelf}};
  }
};

MARBLE_LEVEL(Drag46a)

}  // namespace marble
