// Drag93ab: a shaggy, muddy dog at the groomer's, in order: the shower washes it, the clippers
// trim its fur, then the bow makes it pretty, and it shows off.
#include "levels/vocabulary.h"

namespace marble {

class Drag93ab : public LevelPiece<Drag93ab> {
  Ref<SkeletonAnimation> anim1;
  std::string idle, xitnuoc, xitnuoc_idle, caolong, caolong_idle, win;
  bool isXitNuoc = false, isCaoLong = false, isMake = false;

 public:
  MARBLE_FIELDS(anim1, idle, xitnuoc, xitnuoc_idle, caolong, caolong_idle, win, isXitNuoc, isCaoLong, isMake)
  Script script() const {
    return {.created = {reload(anim1, idle)},
            .roles = {{isXitNuoc, anyTime, {hint(1, CheckHint), onceThenLooped(anim1, xitnuoc, xitnuoc_idle)}},
                      {isCaoLong, atCount(1), {hint(2, CheckHint), onceThenLooped(anim1, caolong, caolong_idle)}},
                      {isMake, atCount(2), {hint(3, CheckHint), play(anim1, win), winNow}}},
            .roleless = staysPut};
  }
};

MARBLE_LEVEL(Drag93ab)

}  // namespace marble
