// Drag32a: the hungry boy's burger, stacked in order: the patty, the lettuce, then the top bun.
// Each shows on the burger; with the top on, the boy's delight shows.
#include "levels/vocabulary.h"

namespace marble {

class Drag32a : public LevelPiece<Drag32a> {
  Ref<GameObject> objActive;
  Ref<Animator> anim;  // only its object is shown
  bool isMeat = false, isSalat = false, isSand = false;

 public:
  MARBLE_FIELDS(objActive, anim, isMeat, isSalat, isSand)
  Script script() const {
    return {.roles = {{isMeat, anyTime, {hint(1, CheckHint)}},
                      {isSalat, atCount(1), {hint(2, CheckHint)}},
                      {isSand, atCount(2), {hint(3, CheckHint)}}},
            .goal = {3, {show(anim), winNow}},
            .arrival = {roleActions, goalTest, show(objActive), hideSelf}};
  }
};

MARBLE_LEVEL(Drag32a)

}  // namespace marble
