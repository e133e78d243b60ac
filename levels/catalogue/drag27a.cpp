// Drag27a: lunch at the zoo. The meat, the bamboo and the carrot go to their own animals, in any
// order, and stay in their paws; with all three fed, every animal munches.
#include "levels/vocabulary.h"

namespace marble {

class Drag27a : public LevelPiece<Drag27a> {
  Ref<SkeletonAnimation> animPanda, animTiger, animRabbit;
  std::string namePanda1, namePanda2, nameTiger1, nameTiger2, nameRabbit1, nameRabbit2;
  bool isPanda = false, isTiger = false, isRabbit = false;

 public:
  MARBLE_FIELDS(animPanda, animTiger, animRabbit, namePanda1, namePanda2, nameTiger1, nameTiger2, nameRabbit1,
                nameRabbit2, isPanda, isTiger, isRabbit)
  Script script() const {
    return {.roles = {{isTiger, anyTime, {hint(1, CheckHint)}, {reload(animTiger, nameTiger1)}},
                      {isPanda, anyTime, {hint(2, CheckHint)}, {reload(animPanda, namePanda1)}},
                      {isRabbit, anyTime, {hint(3, CheckHint)}, {reload(animRabbit, nameRabbit1)}}},
            .goal = {3, {play(animPanda, namePanda2), play(animTiger, nameTiger2), play(animRabbit, nameRabbit2), winNow}},
            .arrival = {roleActions, goalTest}};  // the food stays where it was given
  }
};

MARBLE_LEVEL(Drag27a)

}  // namespace marble
