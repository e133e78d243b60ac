// Drag110ab: a muddy, shaggy sheep. The hose first washes its wool clean, then the shears clip
// it; the wool falls away, the sheep skips about, and the level is won 2 s after the shears land.
#include "levels/vocabulary.h"

namespace marble {

class Drag110ab : public LevelPiece<Drag110ab> {
  Ref<SkeletonAnimation> anim1;
  std::string idle1, idle2, cut1, win;
  bool isHose = false, isTrimmer = false;

 public:
  MARBLE_FIELDS(anim1, idle1, idle2, cut1, win, isHose, isTrimmer)
  Script script() const {
    return {.created = {reload(anim1, idle1)},
            .roles = {{isHose, anyTime, {hint(1, CheckHint_2), play(anim1, idle2)}},
                      // The shears only fit a washed sheep; clipping it moves the count no further.
                      Role{isTrimmer, atCount(1), {hint(2, CheckHint_2), onceThenLooped(anim1, cut1, win), waitWin(2)}}
                          .uncounted()}};
  }
};

MARBLE_LEVEL(Drag110ab)

}  // namespace marble
