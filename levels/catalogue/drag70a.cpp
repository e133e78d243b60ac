// Drag70a: Dad's barbecue, in order: the stove lit under the grill, the steak on it (it sizzles
// and smokes), then a pinch of salt; he tastes it, and the win comes 2.5 s later.
#include "levels/vocabulary.h"

namespace marble {

class Drag70a : public LevelPiece<Drag70a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isStove = false, isMeat = false, isSalt = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isStove, isMeat, isSalt)
  Script script() const {
    return {.created = {reload(anim1, name1),
                        clear(anim1, "TurnOn-bep", "TurnOn-Meat", "salt", "salt2", "salt3", "salt4", "smoke", "kep")},
            .roles = {{isStove, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-bep")}},
                      {isMeat, atCount(1),
                       {hint(2, CheckHint), attach(anim1, "meat_2"), attach(anim1, "smoke"), attach(anim1, "kep")}},
                      {isSalt, atCount(2),
                       {hint(3, CheckHint), attach(anim1, "salt"), attach(anim1, "salt2", "salt"), attach(anim1, "salt3", "salt"),
                        attach(anim1, "salt4", "salt"), onceThenLooped(anim1, name2, name3)}}},
            .goal = {3, {waitWin(2.5)}}};
  }
};

MARBLE_LEVEL(Drag70a)

}  // namespace marble
