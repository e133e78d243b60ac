// Drag115a: the puppy chewed the head off a girl's cuddly monster. Put back on, the head is
// sewn in place, the monster bounces in her hug, and her tears and the scattered stuffing go.
#include <vector>

#include "levels/vocabulary.h"

namespace marble {

class Drag115a : public LevelPiece<Drag115a> {
  std::vector<Ref<GameObject>> objOff;
  Ref<SkeletonAnimation> anim1;
  std::string idle1, win;

 public:
  MARBLE_FIELDS(objOff, anim1, idle1, win)
  Script script() const {
    return {.created = {reload(anim1, idle1), clear(anim1, "head_blue_TURNON")},
            .arrival = {hint(1, CheckHint_1), attach(anim1, "head_blue_TURNON"), play(anim1, win), hide(objOff), winNow,
                        hideSelf}};
  }
};

MARBLE_LEVEL(Drag115a)

}  // namespace marble
