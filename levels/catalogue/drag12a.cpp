// Drag12a: a girl off to the beach is dressed for snow: the ribbon ties up her loose hair, the
// scissors cut off the woolly jumper and the phone goes in her hand, in any order; then the beach
// appears around her, and her drink ("wine") with it.
#include "levels/vocabulary.h"

namespace marble {

class Drag12a : public LevelPiece<Drag12a> {
  Ref<GameObject> bgActive;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isPhone = false, isHair = false, isScis = false;

 public:
  MARBLE_FIELDS(bgActive, anim1, name1, name2, isPhone, isHair, isScis)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-phone", "wine")},
            .roles = {{isPhone, anyTime, {hint(3, CheckHint), attach(anim1, "TurnOn-phone", "lv12/phone")}},
                      {isHair, anyTime, {hint(1, CheckHint), clear(anim1, "TurnOff-toc1", "TurnOff-toc2")}},
                      {isScis, anyTime, {hint(2, CheckHint), clear(anim1, "Turnoff-ao")}}},
            .goal = {3, {show(bgActive), play(anim1, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag12a)

}  // namespace marble
