// Drag14a: a pop star, just out of bed, gets ready for her concert: stage make-up, a wild star
// hairdo and the stage dress, in any order. The character never changes its animation; only what
// it wears changes. The bathrobe ("body") goes on over the stage dress, which shows once it
// comes off.
#include "levels/vocabulary.h"

namespace marble {

class Drag14a : public LevelPiece<Drag14a> {
  Ref<SkeletonAnimation> anim1;
  bool isDress = false, isHair = false, isMakeUp = false;

 public:
  MARBLE_FIELDS(anim1, isDress, isHair, isMakeUp)
  Script script() const {
    return {.created = {clear(anim1, "TurnOn-toc", "TurnOn-face"), attach(anim1, "body")},
            .roles = {{isDress, anyTime, {hint(3, CheckHint), clear(anim1, "body")}},
                      {isHair, anyTime, {hint(2, CheckHint), attach(anim1, "TurnOn-toc")}},
                      {isMakeUp, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-face")}}},
            .goal = {3, {winNow}}};
  }
};

MARBLE_LEVEL(Drag14a)

}  // namespace marble
