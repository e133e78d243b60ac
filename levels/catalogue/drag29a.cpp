// Drag29a: the car wash, in order: the spray foams the muddy car, the towel wipes it, the sponge
// cleans the windows. Each plays once and then holds its look; the win comes 3 s after the last.
#include "levels/vocabulary.h"

namespace marble {

class Drag29a : public LevelPiece<Drag29a> {
  Ref<SkeletonAnimation> anim1;
  std::string idle, xitbot, xitbot_idle, khanlau, khanlau_idle, lauKinh, win;
  bool isSpray = false, isTowel = false, isGlass = false;

 public:
  MARBLE_FIELDS(anim1, idle, xitbot, xitbot_idle, khanlau, khanlau_idle, lauKinh, win, isSpray, isTowel, isGlass)
  Script script() const {
    return {.created = {reload(anim1, idle)},
            .roles = {{isSpray, anyTime, {hint(1, CheckHint), onceThenLooped(anim1, xitbot, xitbot_idle)}},
                      {isTowel, atCount(1), {hint(2, CheckHint), onceThenLooped(anim1, khanlau, khanlau_idle)}},
                      {isGlass, atCount(2), {hint(3, CheckHint), onceThenLooped(anim1, lauKinh, win)}}},
            .goal = {3, {waitWin(3)}}};
  }
};

MARBLE_LEVEL(Drag29a)

}  // namespace marble
