// Drag5a: the bottle first, then the candy dropped into it. Only the bottle counts; the candy
// sets off the fizz, and the fountain that follows wins.
#include "levels/vocabulary.h"

namespace marble {

class Drag5a : public LevelPiece<Drag5a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isCoca = false, isMentos = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isCoca, isMentos)
  MARBLE_ROUTINES(WaitAnim)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-cola", "coca_shadow", "napcola")},
            .roles = {{isCoca, anyTime,
                       {hint(1, CheckHint_2), attach(anim1, "TurnOn-cola", "cola"), attach(anim1, "coca_shadow"),
                        attach(anim1, "napcola")}},
                      Role{isMentos, atCount(1),
                           {whenCount(1, {hint(2, CheckHint_2), play(anim1, name2), call("WaitAnim", 1.8)})}}
                          .uncounted()},
            .routines = {{"WaitAnim", {play(anim1, name3), winNow}}}};  // the fountain
  }
};

MARBLE_LEVEL(Drag5a)

}  // namespace marble
