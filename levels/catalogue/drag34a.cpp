// Drag34a: bath time for a muddy puppy, in order: the tub goes under it, the soap foams it clean,
// and the rubber duck makes it happy, which wins.
#include "levels/vocabulary.h"

namespace marble {

class Drag34a : public LevelPiece<Drag34a> {
  Ref<SkeletonAnimation> anim1;
  std::string idle, idleVoi, win, xaPhong, xaPhongLoop;
  bool isDuck = false, isSoap = false, isBathtub = false;

 public:
  MARBLE_FIELDS(anim1, idle, idleVoi, win, xaPhong, xaPhongLoop, isDuck, isSoap, isBathtub)
  Script script() const {
    return {.created = {reload(anim1, idle)},
            .roles = {{isBathtub, anyTime, {hint(1, CheckHint), play(anim1, idleVoi)}},
                      {isSoap, atCount(1), {hint(2, CheckHint), onceThenLooped(anim1, xaPhong, xaPhongLoop)}},
                      {isDuck, atCount(2), {hint(3, CheckHint), play(anim1, win)}}},
            .goal = {3, {winNow}}};
  }
};

MARBLE_LEVEL(Drag34a)

}  // namespace marble
