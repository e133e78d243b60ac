// Drag28a: the pirate hides his treasure, in order: the boat to the island, the quill to mark the
// map, the chest into the hole. Each shows what it did; the goal is tested before the hint step.
#include "levels/vocabulary.h"

namespace marble {

class Drag28a : public LevelPiece<Drag28a> {
  Ref<GameObject> objActive;
  bool isBoat = false, isPen = false, isTrea = false;

 public:
  MARBLE_FIELDS(objActive, isBoat, isPen, isTrea)
  Script script() const {
    return {.roles = {{isBoat, anyTime, {hint(1, CheckHint)}},
                      {isPen, atCount(1), {hint(2, CheckHint)}},
                      {isTrea, atCount(2), {hint(3, CheckHint)}}},
            .goal = {3, {winNow}},
            .arrival = {goalTest, roleActions, show(objActive), hideSelf}};
  }
};

MARBLE_LEVEL(Drag28a)

}  // namespace marble
