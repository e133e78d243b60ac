// Dg: the scarecrow goes up in a fixed order: the pole, then the straw (which lights up), then
// the coat.
#include "levels/vocabulary.h"

namespace marble {

class Dg : public LevelPiece<Dg> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isGo = false, isCo = false, isAo = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isGo, isCo, isAo)
  Script script() const {
    return {.created = {reload(anim1, name1)},
            .roles = {{isGo, anyTime, {hint(1, CheckHint), play(anim1, name2)}},
                      {isCo, atCount(1), {hint(2, CheckHint), attach(anim1, "leaf", "leaf_TURNON")}},
                      {isAo, atCount(2), {hint(3, CheckHint)}}},
            .goal = {3, {play(anim1, name3), winNow}}};
  }
};

MARBLE_LEVEL(Dg)

}  // namespace marble
