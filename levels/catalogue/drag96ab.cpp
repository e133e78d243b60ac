// Drag96ab: a glum child in a neglected garden. The hose washes the dusty house first; only then do
// the shears clear the bush off the slide, and the child slides down. The shears count nothing.
#include "levels/vocabulary.h"

namespace marble {

class Drag96ab : public LevelPiece<Drag96ab> {
  Ref<SkeletonAnimation> anim1;
  std::string idle, win, win_loop;
  bool isHose = false, isTrimmer = false;

 public:
  MARBLE_FIELDS(anim1, idle, win, win_loop, isHose, isTrimmer)
  Script script() const {
    return {.created = {reload(anim1, idle),
                        clear(anim1, "TurnOn-cautruot_1", "TurnOn-cautruot_2", "TurnOn-nha", "Shape 1473")},
            .roles = {{isHose, anyTime, {hint(1, CheckHint_2), attach(anim1, "TurnOn-nha"), attach(anim1, "Shape 1473")}},
                      Role{isTrimmer, atCount(1),
                           {hint(2, CheckHint_2), attach(anim1, "TurnOn-cautruot_1"), attach(anim1, "TurnOn-cautruot_2"),
                            onceThenLooped(anim1, win, win_loop), waitWin(2)}}
                          .uncounted()},
            .roleless = staysPut};
  }
};

MARBLE_LEVEL(Drag96ab)

}  // namespace marble
