// Drag18a: a kitten stuck up a tree, and four things to help it down; only the trampoline does.
// The others slide back wherever they are let go. The kitten jumps once, bounces and is safe, and
// the win clears `old` (its cry for help, the things that did not help).
#include <vector>

#include "levels/vocabulary.h"

namespace marble {

class Drag18a : public LevelPiece<Drag18a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isTrampoline = false, isBack = false;

 public:
  std::vector<Ref<GameObject>> old;
  MARBLE_FIELDS(anim1, name1, name2, name3, isTrampoline, isBack, old)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "Layer 1", "TurnOn-dem")},
            .roles = {{isTrampoline, anyTime,
                       {hint(1, CheckHint_1), attach(anim1, "TurnOn-dem", "thum_trampoline"), attach(anim1, "Layer 1"),
                        once(anim1, name2, {play(anim1, name3), whenCount(1, {hide(old), winNow})})}},
                      {isBack, never}}};
  }
};

MARBLE_LEVEL(Drag18a)

}  // namespace marble
