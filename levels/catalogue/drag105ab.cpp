// Drag105ab: a girl moves into an empty bedroom with chalk outlines on the floor. The rug, the
// armchair and the bed each go onto their own outline, in any order; with all three she can rest.
#include "levels/vocabulary.h"

namespace marble {

class Drag105ab : public LevelPiece<Drag105ab> {
  Ref<GameObject> objOn;
  bool isTham = false, isGhe = false, isbed = false;

 public:
  MARBLE_FIELDS(objOn, isTham, isGhe, isbed)
  Script script() const {
    return {.roles = {{isTham, anyTime, {hint(1, CheckHint)}},
                      {isGhe, anyTime, {hint(2, CheckHint)}},
                      {isbed, anyTime, {hint(3, CheckHint)}}},
            .roleless = staysPut,
            .goal = {3, {winNow}},
            .arrival = {roleActions, show(objOn), goalTest, hideSelf}};
  }
};

MARBLE_LEVEL(Drag105ab)

}  // namespace marble
