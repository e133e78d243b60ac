// Drag91a and Drab91b, one level: a cheeseburger. The bun goes to the hungry boy, then the block
// of cheese onto the board, then the knife, which cuts a slice; the slice (Drab91b, shown only
// now) goes into his burger, and he eats it.
#include "levels/vocabulary.h"

namespace marble {

class Drag91a : public LevelPiece<Drag91a> {
  Ref<GameObject> cheseeActive, phomatActive;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isBuger = false, isKnife = false, isCheese = false;

 public:
  MARBLE_FIELDS(cheseeActive, phomatActive, anim1, name1, name2, isBuger, isKnife, isCheese)
  Script script() const {
    return {.created = {reload(anim1, name1)},
            .roles = {{isBuger, anyTime, {hint(1, CheckHint_4), reload(anim1, name2), clear(anim1, "TurnOn-chesee")}},
                      {isCheese, atCount(1), {show(cheseeActive), hint(2, CheckHint_4)}},
                      {isKnife, atCount(2), {hint(3, CheckHint_4), hide(cheseeActive), show(phomatActive)}}},
            .roleless = staysPut,
            .hintsElsewhere = {4}};  // no goal: the slice of Drab91b wins
  }
};

MARBLE_LEVEL(Drag91a)

// The cheese slice. It has no turn of its own: it is hidden until the knife has cut it. Its
// class count is its own and nothing reads it.
class Drab91b : public LevelPiece<Drab91b> {
  Ref<SkeletonAnimation> anim1;
  std::string name3;

 public:
  MARBLE_FIELDS(anim1, name3)
  Script script() const {
    return {.arrival = {hint(4, CheckHint_4), attach(anim1, "TurnOn-chesee"), play(anim1, name3), winNow, hideSelf},
            .hintsElsewhere = {1, 2, 3}};
  }
};

MARBLE_LEVEL(Drab91b)

}  // namespace marble
