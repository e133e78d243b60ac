// Drag21a: a hoverboard race cannot start. The red start light, the bridge over the canyon and
// the hoverboard under the racer go in, in any order; with all three the lights change, he zooms
// off, and a second later he cheers at the finish.
#include "levels/vocabulary.h"

namespace marble {

class Drag21a : public LevelPiece<Drag21a> {
  Ref<GameObject> road, redLight;
  Ref<Animator> animTor;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name1a, name2;
  bool isRed = false, isRoad = false, isHover = false;

 public:
  MARBLE_FIELDS(road, redLight, animTor, anim1, name1, name1a, name2, isRed, isRoad, isHover)
  MARBLE_ROUTINES(WaitAnim)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-xe1", "TurnOn-xe2"), attach(anim1, "dress_1")},
            .roles = {{isRed, anyTime, {hint(1, CheckHint), show(redLight)}},
                      {isRoad, anyTime, {hint(2, CheckHint), show(road)}},
                      {isHover, anyTime,
                       {hint(3, CheckHint), attach(anim1, "TurnOn-xe1"), attach(anim1, "TurnOn-xe2"), clear(anim1, "shadow")}}},
            .goal = {3, {play(anim1, name2), enable(animTor), call("WaitAnim", 1), winNow}},
            .routines = {{"WaitAnim", {play(anim1, name1a)}}}};
  }
};

MARBLE_LEVEL(Drag21a)

}  // namespace marble
