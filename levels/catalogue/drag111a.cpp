// Drag111a: a boy cast as the princess in the school play. The wig and the gown go on in either
// order, the glass slippers last; then he twirls on stage and the level is won.
#include "levels/vocabulary.h"

namespace marble {

class Drag111a : public LevelPiece<Drag111a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isGiay = false, isAo = false, isToc = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, isGiay, isAo, isToc)
  Script script() const {
    return {.created = {reload(anim1, name1)},
            .roles = {{isAo, anyTime,
                       {hint(2, CheckHint), attach(anim1, "body", "body_win"), attach(anim1, "clothes", "clothes_TURNON"),
                        attach(anim1, "shoulder_L", "shoulder_L_win"), attach(anim1, "shoulder_R", "shoulder_R_win")}},
                      {isToc, anyTime, {hint(1, CheckHint), attach(anim1, "hair_girl_1"), attach(anim1, "hair_girl_2"), clear(anim1, "hair_men")}},
                      {isGiay, atCount(2), {hint(3, CheckHint)}}},
            .goal = {3, {play(anim1, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag111a)

}  // namespace marble
