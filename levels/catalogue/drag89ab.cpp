// Drag89ab: an empty study waits for its furniture. The shelf, the desk and the chair go to
// their places in any order; with the third the room is ready.
#include "levels/vocabulary.h"

namespace marble {

class Drag89ab : public LevelPiece<Drag89ab> {
  Ref<GameObject> objOn;
  bool isKe = false, isBan = false, isGhe = false;

 public:
  MARBLE_FIELDS(objOn, isKe, isBan, isGhe)
  Script script() const {
    return {.roles = {{isKe, anyTime, {hint(1, CheckHint)}},
                      {isBan, anyTime, {hint(2, CheckHint)}},
                      {isGhe, anyTime, {hint(3, CheckHint)}}},
            .roleless = staysPut,
            .goal = {3, {winNow}},
            .arrival = {roleActions, show(objOn), goalTest, hideSelf}};
  }
};

MARBLE_LEVEL(Drag89ab)

}  // namespace marble
