// Drag0a: the very first level. One piece, dropped on its target, wins at once; a pointing hand
// shows the new player the move until the fish is in. The piece is drawn in its one place
// whether held or not.
#include "levels/vocabulary.h"

namespace marble {

class Drag0a : public LevelPiece<Drag0a> {
  Ref<GameObject> objActive;
  bool isFish1 = false;
  Ref<GameObject> hand1;

 public:
  MARBLE_FIELDS(objActive, isFish1, hand1)
  Script script() const {
    return {.created = {show(hand1)},
            .roles = {{isFish1, anyTime, {hide(hand1)}}},
            .arrival = {roleActions, winNow, show(objActive), hideSelf},  // one piece: no count test
            .layered = false};
  }
};

MARBLE_LEVEL(Drag0a)

}  // namespace marble
