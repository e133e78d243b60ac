// Drag47a: a café customer who loves cats wants a cat latte. The coffee goes into the cup, then the
// milk, then the stencil draws a cat in the foam, in that order; each shows in the cup, and with
// the cat the customer lights up, which wins.
#include "levels/vocabulary.h"

namespace marble {

class Drag47a : public LevelPiece<Drag47a> {
  Ref<GameObject> objActive, bgActive;  // objActive: what this piece adds to the cup
  bool isCaphe = false, isMilk = false, isCat = false;

 public:
  MARBLE_FIELDS(objActive, bgActive, isCaphe, isMilk, isCat)
  Script script() const {
    return {.roles = {{isCaphe, anyTime, {hint(1, CheckHint)}},
                      {isMilk, atCount(1), {hint(2, CheckHint)}},
                      {isCat, atCount(2), {hint(3, CheckHint)}}},
            .goal = {3, {show(bgActive), winNow}},
            .arrival = {roleActions, goalTest, show(objActive), hideSelf}};
  }
};

MARBLE_LEVEL(Drag47a)

}  // namespace marble
