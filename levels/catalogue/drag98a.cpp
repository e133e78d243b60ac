// Drag98a: bedtime in the pet room. The panda, the puppy and the kitten each go to their own bed,
// in any order, and fall asleep there; with the third asleep the room is quiet.
#include "levels/vocabulary.h"

namespace marble {

class Drag98a : public LevelPiece<Drag98a> {
  Ref<GameObject> objActive;
  bool isPanda = false, isDog = false, isCat = false;

 public:
  MARBLE_FIELDS(objActive, isPanda, isDog, isCat)
  Script script() const {
    return {.roles = {{isPanda, anyTime, {hint(1, CheckHint)}},
                      {isDog, anyTime, {hint(2, CheckHint)}},
                      {isCat, anyTime, {hint(3, CheckHint)}}},
            .roleless = staysPut,
            .goal = {3, {winNow}},
            .arrival = {roleActions, show(objActive), goalTest, hideSelf}};
  }
};

MARBLE_LEVEL(Drag98a)

}  // namespace marble
