// Drag108a: a bare Christmas tree. The star, the bauble and the bell go on it in any order, each
// showing where it hangs; 0.8 s after the third is let go the fairy lights come on and the level
// is won.
#include "levels/vocabulary.h"

namespace marble {

class Drag108a : public LevelPiece<Drag108a> {
  Ref<GameObject> objActive, bgActive;
  bool is1 = false, is2 = false, is3 = false;

 public:
  MARBLE_FIELDS(objActive, bgActive, is1, is2, is3)
  MARBLE_ROUTINES(WaitBg)
  Script script() const {
    return {.roles = {{is1, anyTime, {hint(1, CheckHint), show(objActive)}},
                      {is2, anyTime, {hint(2, CheckHint), show(objActive)}},
                      {is3, anyTime, {hint(3, CheckHint), show(objActive)}}},
            // Timed from the third release, not from its landing.
            .goal = {3, {call("WaitBg", 0.8)}, atRelease},
            .routines = {{"WaitBg", {show(bgActive), winNow}}}};
  }
};

MARBLE_LEVEL(Drag108a)

}  // namespace marble
