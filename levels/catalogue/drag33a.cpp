// Drag33a: a home for the goldfish, in order: the jug fills the tank, the fish goes in, then the
// water plant, which ends the girl's worry. Each shows in the tank.
#include "levels/vocabulary.h"

namespace marble {

class Drag33a : public LevelPiece<Drag33a> {
  Ref<GameObject> objActive, objOff;
  Ref<Animator> anim;
  bool isGrass = false, isFish = false, isTap = false;

 public:
  MARBLE_FIELDS(objActive, objOff, anim, isGrass, isFish, isTap)
  Script script() const {
    return {.roles = {{isTap, anyTime, {hint(1, CheckHint), enable(anim)}},
                      {isGrass, atCount(2), {hint(3, CheckHint), hide(objOff)}},
                      {isFish, atCount(1), {hint(2, CheckHint)}}},
            .goal = {3, {winNow}},
            .arrival = {roleActions, goalTest, show(objActive), hideSelf}};
  }
};

MARBLE_LEVEL(Drag33a)

}  // namespace marble
