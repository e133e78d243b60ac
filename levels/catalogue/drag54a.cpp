// Drag54a: a starving boy gets a hot dog, a pizza and a burger, in any order. He cheers up a step
// with each bite, whichever food it was; after the third he pats his full tummy and burps, and the
// level is won 2 s later.
#include "levels/vocabulary.h"

namespace marble {

class Drag54a : public LevelPiece<Drag54a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3, name4, name5;
  bool isBuger = false, isHotDog = false, isPizza = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, name4, name5, isBuger, isHotDog, isPizza)
  Script script() const {
    return {.created = {reload(anim1, name1)},
            .roles = {{isHotDog, anyTime, {hint(1, CheckHint)}},  //
                      {isPizza, anyTime, {hint(2, CheckHint)}},
                      {isBuger, anyTime, {hint(3, CheckHint)}}},
            .goal = {3, {onceThenLooped(anim1, name4, name5), waitWin(2)}},
            // How full he looks follows the count, not which food just arrived.
            .arrival = {roleActions, whenCount(1, {play(anim1, name2)}), whenCount(2, {play(anim1, name3)}), goalTest,
                        hideSelf}};
  }
};

MARBLE_LEVEL(Drag54a)

}  // namespace marble
