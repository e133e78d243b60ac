// Drag40a: a girl late for a party in a messy room. Her dress goes on her and the shirt and
// trousers on the floor go into the wardrobe, in either order; then the wardrobe's fallen door
// goes back on, and she twirls, which wins.
#include "levels/vocabulary.h"

namespace marble {

class Drag40a : public LevelPiece<Drag40a> {
  Ref<SkeletonAnimation> anim1, animTu;
  std::string name1, name2, nameTu;
  bool isDress = false, isAo = false, isDoor = false;

 public:
  MARBLE_FIELDS(anim1, animTu, name1, name2, nameTu, isDress, isAo, isDoor)
  Script script() const {
    return {.created = {reload(anim1, name1), reload(animTu, nameTu), clear(animTu, "TurnOn-ao", "TurnOn-quan", "door_l-TurnOn"),
                        clear(anim1, "TurnOn-dress", "Ellipse 5 copy")},
            .roles = {{isDress, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-dress")}},
                      {isAo, anyTime, {hint(2, CheckHint), attach(animTu, "TurnOn-ao"), attach(animTu, "TurnOn-quan")}},
                      {isDoor, atCount(2), {hint(3, CheckHint), attach(animTu, "door_l-TurnOn")}}},
            .goal = {3, {play(anim1, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag40a)

}  // namespace marble
