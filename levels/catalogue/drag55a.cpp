// Drag55a: a girl cannot fall asleep. In order: the sleep mask goes on and a dream opens above
// her, a fence goes up in the dream, then a sheep jumps it; she drifts off and the level is won.
#include "levels/vocabulary.h"

namespace marble {

class Drag55a : public LevelPiece<Drag55a> {
  Ref<GameObject> objActive;
  Ref<SkeletonAnimation> anim1, anim1a;
  std::string name1, name2, name1a, name2a;
  bool isFence = false, isSheep = false, isBlind = false;

 public:
  MARBLE_FIELDS(objActive, anim1, anim1a, name1, name2, name1a, name2a, isFence, isSheep, isBlind)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-bitmat")},
            .roles = {{isBlind, anyTime,
                       {hint(1, CheckHint), show(objActive), reload(anim1a, name1a), clear(anim1a, "TurnOn-hangrao"),
                        attach(anim1, "TurnOn-bitmat")}},
                      {isFence, atCount(1), {hint(2, CheckHint), attach(anim1a, "TurnOn-hangrao")}},
                      {isSheep, atCount(2), {hint(3, CheckHint), play(anim1a, name2a), play(anim1, name2)}}},
            .goal = {3, {winNow}}};
  }
};

MARBLE_LEVEL(Drag55a)

}  // namespace marble
