// Drag119ab: Grandpa has dropped his gold ring down the drain. The magnet goes on his fishing line
// and the crank on his reel, in either order; then the ring, which slides back until both are on,
// is fished up to him: the reel winds it up on the magnet and the level is won 2.5 s later.
#include "levels/vocabulary.h"

namespace marble {

class Drag119ab : public LevelPiece<Drag119ab> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isGold = false, isNamCham = false, isTyaCam = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isGold, isNamCham, isTyaCam)
  Script script() const {
    return {.created = {reload(anim1, name1)},
            .roles = {{isNamCham, anyTime, {hint(1, CheckHint), attach(anim1, "namcham_TURNON")}},
                      {isTyaCam, anyTime, {hint(2, CheckHint), attach(anim1, "tayquay_TURNON")}},
                      {isGold, atCount(2), {hint(3, CheckHint), onceThenLooped(anim1, name2, name3)}}},
            .goal = {3, {waitWin(2.5)}}};
  }
};

MARBLE_LEVEL(Drag119ab)

}  // namespace marble
