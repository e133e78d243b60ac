// Drag120ab: it is the puppy's birthday. First its new collar, then its birthday cake, which
// slides back until the collar is on; with both it wags and the level is won.
#include "levels/vocabulary.h"

namespace marble {

class Drag120ab : public LevelPiece<Drag120ab> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isVongCo = false, isBanh = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, isVongCo, isBanh)
  Script script() const {
    return {.created = {reload(anim1, name1)},
            .roles = {{isVongCo, anyTime, {hint(1, CheckHint_2), attach(anim1, "necklace_TurnON", "necklace")}},
                      {isBanh, atCount(1), {hint(2, CheckHint_2)}}},
            .goal = {2, {play(anim1, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag120ab)

}  // namespace marble
