// Drag15a: Grandma gets ready for her photo: her glasses and a ribbon for her hair, in any order.
#include "levels/vocabulary.h"

namespace marble {

class Drag15a : public LevelPiece<Drag15a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isGlass = false, isRibbon = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, isGlass, isRibbon)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-Grass", "TurnOn-hair")},
            .roles = {{isGlass, anyTime, {hint(1, CheckHint_2), attach(anim1, "TurnOn-Grass")}},
                      {isRibbon, anyTime, {hint(2, CheckHint_2), attach(anim1, "TurnOn-hair", "hair_new")}}},
            .goal = {2, {play(anim1, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag15a)

}  // namespace marble
