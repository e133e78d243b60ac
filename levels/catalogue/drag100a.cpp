// Drag100a: a birthday card on the craft table, its smiley face still without eyes. The heart and
// the star stickers go on in either order; then the pen draws the eyes and the card is done.
#include "levels/vocabulary.h"

namespace marble {

class Drag100a : public LevelPiece<Drag100a> {
  Ref<SkeletonAnimation> anim1;
  bool isPen = false, isNote1 = false, isNote2 = false;

 public:
  MARBLE_FIELDS(anim1, isPen, isNote1, isNote2)
  Script script() const {
    return {.created = {clear(anim1, "TurnOn-eye1", "TurnOn-eye2", "TurnOn-note1", "TurnOn-note2")},
            .roles = {{isPen, atCount(2), {hint(3, CheckHint), attach(anim1, "TurnOn-eye1"), attach(anim1, "TurnOn-eye2")}},
                      {isNote1, anyTime, {hint(2, CheckHint), attach(anim1, "TurnOn-note1")}},
                      {isNote2, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-note2")}}},
            .roleless = staysPut,
            .goal = {3, {winNow}}};
  }
};

MARBLE_LEVEL(Drag100a)

}  // namespace marble
