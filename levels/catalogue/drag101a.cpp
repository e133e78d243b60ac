// Drag101a: a family's new kitchen stands empty, chalk outlines on the floor. The cupboard, the
// table and the cooker each go onto their own outline, in any order; with all three the cook can start.
#include "levels/vocabulary.h"

namespace marble {

class Drag101a : public LevelPiece<Drag101a> {
  Ref<GameObject> objOn;
  bool isTu = false, isBan = false, isBep = false;

 public:
  MARBLE_FIELDS(objOn, isTu, isBan, isBep)
  Script script() const {
    return {.roles = {{isBan, anyTime, {hint(1, CheckHint)}},
                      {isTu, anyTime, {hint(2, CheckHint)}},
                      {isBep, anyTime, {hint(3, CheckHint)}}},
            .roleless = staysPut,
            .goal = {3, {winNow}},
            .arrival = {roleActions, show(objOn), goalTest, hideSelf}};
  }
};

MARBLE_LEVEL(Drag101a)

}  // namespace marble
