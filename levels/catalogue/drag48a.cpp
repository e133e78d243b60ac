// Drag48a: a street musician has nothing to play and nobody stops. His guitar, a hat for the
// coins and his cat, in any order; with all three he plays, the cat sings along and coins rain in.
#include "levels/vocabulary.h"

namespace marble {

class Drag48a : public LevelPiece<Drag48a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isCat = false, isGita = false, isHat = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isCat, isGita, isHat)
  Script script() const {
    return {.created = {reload(anim1, name1),
                        clear(anim1, "TurnOn-hat", "TurnOn-guitar", "TurnOn-Cat", "TurnOn-Cat_duoi", "TurnOn-money")},
            .roles = {{isCat, anyTime, {hint(3, CheckHint), attach(anim1, "TurnOn-Cat"), attach(anim1, "TurnOn-Cat_duoi")}},
                      {isGita, anyTime, {hint(1, CheckHint), play(anim1, name2), attach(anim1, "TurnOn-guitar")}},
                      {isHat, anyTime, {hint(2, CheckHint), attach(anim1, "TurnOn-hat", "hat")}}},
            .goal = {3, {play(anim1, name3), attach(anim1, "TurnOn-money"), winNow}}};
  }
};

MARBLE_LEVEL(Drag48a)

}  // namespace marble
