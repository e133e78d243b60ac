// Drag50a: a tired man cannot sleep for his barking puppy. The puppy goes into its basket, then
// gets its pillow and dozes off; the sleep bubble, given to the man, sends him to sleep and wins,
// whenever it comes.
#include "levels/vocabulary.h"

namespace marble {

class Drag50a : public LevelPiece<Drag50a> {
  Ref<GameObject> objActive;
  Ref<SkeletonAnimation> animMan, animDog;
  std::string name1, name2, name1a, name2a;
  bool isDog = false, isPillow = false, isZZZ = false;

 public:
  MARBLE_FIELDS(objActive, animMan, animDog, name1, name2, name1a, name2a, isDog, isPillow, isZZZ)
  Script script() const {
    return {.roles = {{isDog, anyTime, {hint(1, CheckHint), reload(animDog, name1a), clear(animDog, "TurnOn-goi")},
                       {reload(animMan, name1)}},
                      {isPillow, atCount(1),
                       {hint(2, CheckHint), play(animDog, name2a), clear(animDog, "bong", "z", "z2", "z3", "z4", "z5"),
                        attach(animDog, "TurnOn-goi")},
                       {reload(animMan, name1)}},
                      // The sleep bubble wins on its own arrival, whatever the count.
                      {isZZZ, anyTime, {hint(3, CheckHint), play(animMan, name2), winNow}}},
            .arrival = {roleActions, show(objActive), hideSelf}};
  }
};

MARBLE_LEVEL(Drag50a)

}  // namespace marble
