// Drag42a: a castaway is going home. The scissors snip off his wild beard (the idle look comes
// back 1.3 s later, clean-shaven), and the glasses and a coat go on him, in any order; with all
// three the rescue ship shows on the horizon, which wins.
#include "levels/vocabulary.h"

namespace marble {

class Drag42a : public LevelPiece<Drag42a> {
  Ref<GameObject> bgActive;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isGlass = false, isCoat = false, isSics = false;

 public:
  MARBLE_FIELDS(bgActive, anim1, name1, name2, isGlass, isCoat, isSics)
  MARBLE_ROUTINES(WaitAnim)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-ao", "TurnOn-kinh")},
            .roles = {{isGlass, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-kinh")}},
                      {isCoat, anyTime, {hint(2, CheckHint), attach(anim1, "TurnOn-ao")}},
                      {isSics, anyTime, {hint(3, CheckHint), play(anim1, name2), call("WaitAnim", 1.3)}}},
            .goal = {3, {show(bgActive), winNow}},
            .routines = {{"WaitAnim", {play(anim1, name1), clear(anim1, "TurnOff-rau")}}}};
  }
};

MARBLE_LEVEL(Drag42a)

}  // namespace marble
