// Drag96a: a magician waits on stage without his top hat and his wand; given both, in either order,
// he pulls a rabbit out of the hat and bows.
#include "levels/vocabulary.h"

namespace marble {

class Drag96a : public LevelPiece<Drag96a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isHat = false, isMagic = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isHat, isMagic)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-wand", "TurnOn-hat")},
            .roles = {{isHat, anyTime, {hint(1, CheckHint_2), attach(anim1, "TurnOn-hat")}},
                      {isMagic, anyTime, {hint(2, CheckHint_2), attach(anim1, "TurnOn-wand")}}},
            .roleless = staysPut,
            .goal = {2, {onceThenLooped(anim1, name2, name3), waitWin(3)}}};
  }
};

MARBLE_LEVEL(Drag96a)

}  // namespace marble
