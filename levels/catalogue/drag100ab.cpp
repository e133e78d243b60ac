// Drag100ab: the baby in the cradle cries until it has its dummy and its teddy, in either order;
// the win waits for the cradle to be rocked (Drag100ab1).
#include "levels/catalogue/drag100.h"

namespace marble {

Script Drag100ab::script() const {
  return {.created = {reload(anim1, name1),
                      clear(anim1, "numvugia", "head_bear_TURNON", "body_bear_TURNON", "hand_L_bear_TURNON",
                            "hand_R_bear_TURNON", "leg_R_bear_TURNON", "leg_L_bear_TURNON")},
          .roles = {{isTiGia, anyTime, {hint(1, CheckHint), attach(anim1, "numvugia")}},
                    {isGau, anyTime,
                     {hint(2, CheckHint), attach(anim1, "head_bear_TURNON"), attach(anim1, "body_bear_TURNON"),
                      attach(anim1, "hand_L_bear_TURNON"), attach(anim1, "hand_R_bear_TURNON"),
                      attach(anim1, "leg_R_bear_TURNON"), attach(anim1, "leg_L_bear_TURNON")}}},
          .roleless = staysPut,
          .hintsElsewhere = {3}};  // the cradle's
}

void Drag100ab::DescribeNeeds(LevelNeeds& needs) const {
  LevelPiece::DescribeNeeds(needs);
  needs.Animation(anim1, "name2", name2);  // Win's
}

void Drag100ab::Win() {
  LoadAnimName(*anim1, name2);
  WinNow();
}

MARBLE_LEVEL(Drag100ab)

}  // namespace marble
