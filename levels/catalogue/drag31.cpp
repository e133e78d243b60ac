// Drag31: the baby's shape sorter. The red, yellow and blue blocks go into their own holes, in
// any order, each showing in the lid; with all three in, the toy plays its tune.
#include "levels/vocabulary.h"

namespace marble {

class Drag31 : public LevelPiece<Drag31> {
  Ref<GameObject> objActive;
  Ref<Animator> anim;
  bool isRed = false, isYellow = false, isBlue = false;

 public:
  MARBLE_FIELDS(objActive, anim, isRed, isYellow, isBlue)
  Script script() const {
    return {.roles = {{isRed, anyTime, {hint(1, CheckHint)}},
                      {isYellow, anyTime, {hint(2, CheckHint)}},
                      {isBlue, anyTime, {hint(3, CheckHint)}}},
            .goal = {3, {enable(anim), winNow}},
            .arrival = {roleActions, goalTest, show(objActive), hideSelf}};
  }
};

MARBLE_LEVEL(Drag31)

}  // namespace marble
