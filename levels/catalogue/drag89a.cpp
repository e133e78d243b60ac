// Drag89a: it pours outside and the jogger cannot go for his run. The treadmill under his feet
// lets him run indoors, and wins.
#include "levels/vocabulary.h"

namespace marble {

class Drag89a : public LevelPiece<Drag89a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;

 public:
  MARBLE_FIELDS(anim1, name1, name2)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-maychay")},
            .arrival = {play(anim1, name2), attach(anim1, "TurnOn-maychay"), hint(1, CheckHint_1), winNow, hideSelf}};
  }
};

MARBLE_LEVEL(Drag89a)

}  // namespace marble
