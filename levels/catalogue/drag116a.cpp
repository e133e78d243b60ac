// Drag116a: a hungry boy at an empty table. The plate goes down first, then the spaghetti on it;
// the other way round the pot comes back. With both he tucks in and the level is won.
#include "levels/vocabulary.h"

namespace marble {

class Drag116a : public LevelPiece<Drag116a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isDia = false, isMy = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, isDia, isMy)
  Script script() const {
    return {.created = {reload(anim1, name1)},
            .roles = {{isDia, anyTime, {hint(1, CheckHint_2), attach(anim1, "plate", "plate_TURNON")}},
                      {isMy, atCount(1), {hint(2, CheckHint_2), attach(anim1, "spaghetti", "spaghetti_TURNON")}}},
            .goal = {2, {play(anim1, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag116a)

}  // namespace marble
