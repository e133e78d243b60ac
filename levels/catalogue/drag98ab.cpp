// Drag98ab: a boy dresses up as a zombie for the Halloween party: a joke eyeball and torn rags in
// either order, then the green face paint, and he lurches off on his zombie walk.
#include "levels/vocabulary.h"

namespace marble {

class Drag98ab : public LevelPiece<Drag98ab> {
  Ref<SkeletonAnimation> anim1;
  std::string idle1, win;
  bool isEye = false, isMake = false, isClap = false;

 public:
  MARBLE_FIELDS(anim1, idle1, win, isEye, isMake, isClap)
  Script script() const {
    return {.created = {reload(anim1, idle1)},
            .roles = {{isEye, anyTime, {hint(1, CheckHint), clear(anim1, "worm"), attach(anim1, "eye_L", "eye2_L")}},
                      {isClap, anyTime,
                       {hint(2, CheckHint), attach(anim1, "up_arm_L", "up_arm_zombie_L"),
                        attach(anim1, "low_arm_L", "low_arm_zombie_L")}},
                      {isMake, atCount(2),
                       {hint(3, CheckHint), play(anim1, win), attach(anim1, "low_arm_R", "low_arm2_R"), winNow}}},
            .roleless = staysPut};
  }
};

MARBLE_LEVEL(Drag98ab)

}  // namespace marble
