// Drag88ab: a treasure chest with a three-number lock; beside each wheel a row of coins shows
// how many. The numbers 6, 2 and 7 go to their wheels in any order; with the third the chest
// opens and wins.
#include "levels/vocabulary.h"

namespace marble {

class Drag88ab : public LevelPiece<Drag88ab> {
  Ref<GameObject> objOn, objAnim;
  bool is6 = false, is2 = false, is7 = false;

 public:
  MARBLE_FIELDS(objOn, objAnim, is6, is2, is7)
  Script script() const {
    return {.roles = {{is6, anyTime, {hint(1, CheckHint)}},
                      {is2, anyTime, {hint(2, CheckHint)}},
                      {is7, anyTime, {hint(3, CheckHint)}}},
            .roleless = staysPut,
            .goal = {3, {show(objAnim), winNow}},
            .arrival = {roleActions, show(objOn), goalTest, hideSelf}};
  }
};

MARBLE_LEVEL(Drag88ab)

}  // namespace marble
