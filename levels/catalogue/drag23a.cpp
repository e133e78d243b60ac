// Drag23a: the cooking show is on air and the chef is not ready. His neckerchief, his hat and
// his frying pan go on in any order; the pan starts him tossing a pancake, and with all three he
// waves proudly to the camera.
#include "levels/vocabulary.h"

namespace marble {

class Drag23a : public LevelPiece<Drag23a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isCraft = false, isHat = false, isPan = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isCraft, isHat, isPan)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-pan", "TurnOn-khan", "TurnOn-hat")},
            .roles = {{isCraft, anyTime, {attach(anim1, "TurnOn-khan"), hint(2, CheckHint)}},
                      {isHat, anyTime, {attach(anim1, "TurnOn-hat"), hint(1, CheckHint)}},
                      {isPan, anyTime, {play(anim1, name2), attach(anim1, "TurnOn-pan"), hint(3, CheckHint)}}},
            .goal = {3, {play(anim1, name3), winNow}}};
  }
};

MARBLE_LEVEL(Drag23a)

}  // namespace marble
