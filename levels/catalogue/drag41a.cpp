// Drag41a: Grandpa plays Santa tonight. The beard (with Santa's little glasses), the hat and the
// red coat go on him in any order, each showing its own costume piece; dressed, he laughs "ho ho".
#include "levels/vocabulary.h"

namespace marble {

class Drag41a : public LevelPiece<Drag41a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isRau = false, isAo = false, isMu = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, isRau, isAo, isMu)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-rau", "TurnOn-ao", "TurnOn-mu", "TurnOn-kinh")},
            .roles = {{isAo, anyTime, {hint(3, CheckHint), attach(anim1, "TurnOn-ao", "coat")}},
                      {isRau, anyTime,
                       {hint(1, CheckHint), attach(anim1, "TurnOn-rau", "beard_1"), attach(anim1, "TurnOn-kinh", "glasses")}},
                      {isMu, anyTime, {hint(2, CheckHint), attach(anim1, "TurnOn-mu", "hat")}}},
            .goal = {3, {play(anim1, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag41a)

}  // namespace marble
