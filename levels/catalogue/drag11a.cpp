// Drag11a: a boy wants a selfie in his new shirt: the comb tames his hair, the scissors cut off the
// price tag and the phone goes in his raised hand, in any order; then he grins for the photo.
#include "levels/vocabulary.h"

namespace marble {

class Drag11a : public LevelPiece<Drag11a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isPhone = false, isHair = false, isScis = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, isPhone, isHair, isScis)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-phone")},
            .roles = {{isPhone, anyTime, {hint(3, CheckHint), attach(anim1, "TurnOn-phone")}},
                      {isHair, anyTime, {hint(1, CheckHint), clear(anim1, "TurnOff-toc")}},
                      {isScis, anyTime, {hint(2, CheckHint), clear(anim1, "TurnOff-day")}}},
            .goal = {3, {play(anim1, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag11a)

}  // namespace marble
