// Drag114a: a circus ring with a sleepy lion. The tamer gets his red coat and his whip in either
// order; with both, the whip cracks, the lion leaps through the hoop and takes a bow, and the
// level is won 2 s later.
#include "levels/vocabulary.h"

namespace marble {

class Drag114a : public LevelPiece<Drag114a> {
  Ref<SkeletonAnimation> anim1;
  std::string idle1, idle2, idle3, win;
  bool isAo = false, isRoi = false;

 public:
  MARBLE_FIELDS(anim1, idle1, idle2, idle3, win, isAo, isRoi)
  Script script() const {
    return {.created = {reload(anim1, idle1)},
            .roles = {{isAo, anyTime, {hint(1, CheckHint_2), play(anim1, idle2)}},
                      {isRoi, anyTime, {hint(2, CheckHint_2), attach(anim1, "roida", "roida_TURNON")}}},
            .goal = {2, {effect(FanFall), onceThenLooped(anim1, win, idle3), waitWin(2)}}};
  }
};

MARBLE_LEVEL(Drag114a)

}  // namespace marble
