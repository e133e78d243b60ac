// Drag25a: a little alien wants to watch cartoons. The note on the wall gives the order: the disc
// into the player, the memory stick into the television, the remote to the alien. Each shows its
// step in the room; the remote's switches the cartoon on and wins.
#include "levels/vocabulary.h"

namespace marble {

class Drag25a : public LevelPiece<Drag25a> {
  Ref<GameObject> objActive;
  bool isUsb = false, isRemote = false, isDvd = false;

 public:
  MARBLE_FIELDS(objActive, isUsb, isRemote, isDvd)
  Script script() const {
    return {.roles = {{isDvd, anyTime, {hint(1, CheckHint)}},
                      {isUsb, atCount(1), {hint(2, CheckHint)}},
                      {isRemote, atCount(2), {hint(3, CheckHint)}}},
            .goal = {3, {winNow}},
            .arrival = {roleActions, goalTest, show(objActive), hideSelf}};
  }
};

MARBLE_LEVEL(Drag25a)

}  // namespace marble
