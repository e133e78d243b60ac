// Drag4a: hat and clothes go on in any order, and only then the parachute, which opens it.
#include "levels/vocabulary.h"

namespace marble {

class Drag4a : public LevelPiece<Drag4a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isHat = false, isClothes = false, isParachute = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isHat, isClothes, isParachute)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-hat", "cbody1", "TurnOn-parachute")},
            .roles = {{isHat, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-hat")}},
                      {isClothes, anyTime, {hint(2, CheckHint), play(anim1, name2)}},
                      {isParachute, atCount(2),
                       {hint(3, CheckHint), attach(anim1, "TurnOn-parachute"), attach(anim1, "cbody1"),
                        play(anim1, name3)}}},
            .goal = {3, {winNow}}};
  }
};

MARBLE_LEVEL(Drag4a)

}  // namespace marble
