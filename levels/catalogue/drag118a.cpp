// Drag118a: the boy on the toilet has run out of paper. The last roll is on the shelf; dropped on
// him, it hangs on the holder, his worries vanish and the level is won.
#include "levels/vocabulary.h"

namespace marble {

class Drag118a : public LevelPiece<Drag118a> {
  std::vector<Ref<GameObject>> objOff;
  Ref<SkeletonAnimation> anim1;
  std::string idle1, win;

 public:
  MARBLE_FIELDS(objOff, anim1, idle1, win)
  Script script() const {
    return {.created = {reload(anim1, idle1), clear(anim1, "toilet_paper")},
            .arrival = {hint(1, CheckHint_1), reload(anim1, win), attach(anim1, "toilet_paper"), hide(objOff), winNow,
                        hideSelf}};
  }

 protected:
  // The one piece of its level counts nothing: its arrival ends the level.
  bool Counts() const override { return false; }
};

MARBLE_LEVEL(Drag118a)

}  // namespace marble
