// Drag52a: the princess and the frog, in order: the frog hops to her, the crown goes on its head,
// then her kiss; it turns into a prince and the level is won 2 s after the kiss.
#include "levels/vocabulary.h"

namespace marble {

class Drag52a : public LevelPiece<Drag52a> {
  Ref<SkeletonAnimation> anim1;
  std::string idle, coc, kid, win;
  bool isKid = false, isCoc = false, isVuongNiem = false;

 public:
  MARBLE_FIELDS(anim1, idle, coc, kid, win, isKid, isCoc, isVuongNiem)
  Script script() const {
    return {.created = {reload(anim1, idle)},
            .roles = {{isCoc, anyTime, {hint(1, CheckHint), reload(anim1, coc), clear(anim1, "TurnOn-lip", "TurnOn-crow")}},
                      {isKid, atCount(2), {hint(3, CheckHint), attach(anim1, "TurnOn-lip")}},
                      {isVuongNiem, atCount(1), {hint(2, CheckHint), attach(anim1, "TurnOn-crow")}}},
            .goal = {3, {onceThenLooped(anim1, kid, win), waitWin(2)}}};
  }
};

MARBLE_LEVEL(Drag52a)

}  // namespace marble
