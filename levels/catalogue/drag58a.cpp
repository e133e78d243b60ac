// Drag58a: a boy who wants to go fast. First the skateboard under his feet, then the rocket on
// its back: it fires, he zooms off, and the level is won 2 s later. The rocket adds nothing to the
// count; its own arrival schedules the win.
#include "levels/vocabulary.h"

namespace marble {

class Drag58a : public LevelPiece<Drag58a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isBanTruot = false, isTenLua = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isBanTruot, isTenLua)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "skateboarding", "TurnOn-ongkhoi")},
            .roles = {{isBanTruot, anyTime, {hint(1, CheckHint_2), attach(anim1, "skateboarding")}},
                      Role{isTenLua, atCount(1),
                           {hint(2, CheckHint_2), attach(anim1, "TurnOn-ongkhoi"), onceThenLooped(anim1, name2, name3),
                            waitWin(2)}}
                          .uncounted()}};
  }
};

MARBLE_LEVEL(Drag58a)

}  // namespace marble
