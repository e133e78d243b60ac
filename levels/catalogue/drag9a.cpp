// Drag9a: a fly pesters a boy's cake. The honey goes on the table first, to lure it; then the
// newspaper in his hand shoos it out of the window, and the boy eats his cake in peace.
#include "levels/vocabulary.h"

namespace marble {

class Drag9a : public LevelPiece<Drag9a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isHoney = false, isPaper = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isHoney, isPaper)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-paper", "TurnOn-honey")},
            .roles = {{isHoney, anyTime, {hint(1, CheckHint_2), attach(anim1, "TurnOn-honey")}},
                      {isPaper, atCount(1),
                       {once(anim1, name2, {whenCount(2, {play(anim1, name3)})}), hint(2, CheckHint_2),
                        attach(anim1, "TurnOn-paper"), attach(anim1, "victor")}}},
            .goal = {2, {waitWin(2)}}};
  }
};

MARBLE_LEVEL(Drag9a)

}  // namespace marble
