// Drag8a: three things, in any order, each shown in the scene as it arrives; the third arrival
// brings up a new background at once, and the level is won a second later, so the player sees it.
#include "levels/vocabulary.h"

namespace marble {

class Drag8a : public LevelPiece<Drag8a> {
  Ref<GameObject> objActive, bgActive;
  bool is1 = false, is2 = false, is3 = false;

 public:
  MARBLE_FIELDS(objActive, bgActive, is1, is2, is3)
  MARBLE_ROUTINES(WaitBg)
  Script script() const {
    return {.roles = {{is1, anyTime, {hint(1, CheckHint)}},
                      {is2, anyTime, {hint(2, CheckHint)}},
                      {is3, anyTime, {hint(3, CheckHint)}}},
            .goal = {3, {show(bgActive), call("WaitBg", 1)}},
            .arrival = {roleActions, show(objActive), goalTest, hideSelf},
            .routines = {{"WaitBg", {winNow}}}};
  }
};

MARBLE_LEVEL(Drag8a)

}  // namespace marble
