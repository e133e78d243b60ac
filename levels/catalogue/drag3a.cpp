// Drag3a: three things, in any order, each shown in the scene as it arrives; a moment after the
// third is let go (counted at the release, so the background does not wait for the last glide),
// a new background comes up and the level is won.
#include "levels/vocabulary.h"

namespace marble {

class Drag3a : public LevelPiece<Drag3a> {
  Ref<GameObject> objActive, bgActive;
  bool is1 = false, is2 = false, is3 = false;

 public:
  MARBLE_FIELDS(objActive, bgActive, is1, is2, is3)
  MARBLE_ROUTINES(WaitBg)
  Script script() const {
    return {.roles = {{is1, anyTime, {hint(1, CheckHint)}},
                      {is2, anyTime, {hint(2, CheckHint)}},
                      {is3, anyTime, {hint(3, CheckHint)}}},
            .goal = {3, {call("WaitBg", 0.8)}, atRelease},
            .arrival = {roleActions, show(objActive), hideSelf},
            .routines = {{"WaitBg", {show(bgActive), winNow}}}};
  }
};

MARBLE_LEVEL(Drag3a)

}  // namespace marble
