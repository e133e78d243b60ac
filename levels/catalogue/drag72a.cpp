// Drag72a: Grandpa dresses up for the party. His hat and his glass of juice, in either order;
// with both he grins a gummy grin, and his false teeth, last, complete the smile and win.
#include "levels/vocabulary.h"

namespace marble {

class Drag72a : public LevelPiece<Drag72a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isBeer = false, isRang = false, isHat = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, isBeer, isRang, isHat)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-beer", "TurnOn-teeth", "TurnOn-hat")},
            .roles = {{isBeer, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-beer")}},
                      {isRang, atCount(2), {hint(3, CheckHint), attach(anim1, "TurnOn-teeth")}},
                      {isHat, anyTime, {hint(2, CheckHint), attach(anim1, "TurnOn-hat")}}},
            .goal = {3, {winNow}},
            .arrival = {roleActions, whenCount(2, {play(anim1, name2)}), goalTest, hideSelf}};
  }
};

MARBLE_LEVEL(Drag72a)

}  // namespace marble
