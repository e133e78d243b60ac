// Drag90a: a boy is afraid of the dark. First the torch goes into his hand, then the battery
// into the torch; it lights up and he smiles.
#include "levels/vocabulary.h"

namespace marble {

class Drag90a : public LevelPiece<Drag90a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isDen = false, isPin = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, isDen, isPin)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-denpin", "TurnOn-light")},
            .roles = {{isDen, anyTime, {hint(1, CheckHint_2), attach(anim1, "TurnOn-denpin")}},
                      {isPin, atCount(1), {hint(2, CheckHint_2), attach(anim1, "TurnOn-light", "light")}}},
            .roleless = staysPut,
            .goal = {2, {play(anim1, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag90a)

}  // namespace marble
