// Drag16a: a birthday present for Mia: the gift first, then the scissors to cut its ribbon; the
// lid pops, and once it has flown off the surprise comes out.
#include "levels/vocabulary.h"

namespace marble {

class Drag16a : public LevelPiece<Drag16a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isGift = false, isSciss = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isGift, isSciss)
  MARBLE_ROUTINES(WaitAnim)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-hop", "hop2")},
            .roles = {{isGift, anyTime, {hint(1, CheckHint_2), attach(anim1, "TurnOn-hop"), attach(anim1, "hop2")}},
                      {isSciss, atCount(1), {hint(2, CheckHint_2), play(anim1, name2), call("WaitAnim", 0.8)}}},
            .routines = {{"WaitAnim", {play(anim1, name3), whenCount(2, {winNow})}}}};
  }
};

MARBLE_LEVEL(Drag16a)

}  // namespace marble
