// Drag99a: a girl in dull clothes before the school dance. The scissors shorten her long skirt and
// the orange top goes on, in either order; the stockings go on last, and she dances.
#include "levels/vocabulary.h"

namespace marble {

class Drag99a : public LevelPiece<Drag99a> {
  Ref<SkeletonAnimation> anim;
  std::string name1, name2;
  bool isSciss = false, isCam = false, isVay = false;

 public:
  MARBLE_FIELDS(anim, name1, name2, isSciss, isCam, isVay)
  Script script() const {
    return {.created = {reload(anim, name1), clear(anim, "TurnOn-vay", "TurnOn-tat1", "TurnOn-tat2", "TurnOn-body")},
            .roles = {{isSciss, anyTime, {hint(1, CheckHint), attach(anim, "TurnOn-vay"), clear(anim, "TurnOf-vay")}},
                      {isCam, anyTime, {hint(2, CheckHint), attach(anim, "TurnOn-body")}},
                      {isVay, atCount(2), {hint(3, CheckHint), attach(anim, "TurnOn-tat1"), attach(anim, "TurnOn-tat2")}}},
            .roleless = staysPut,
            .goal = {3, {play(anim, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag99a)

}  // namespace marble
