// Drag94a: a girl on the beach becomes a mermaid queen, in order: the fish tail, the starfish
// crown (she changes her pose and keeps the tail), then the trident, and she swims off.
#include "levels/vocabulary.h"

namespace marble {

class Drag94a : public LevelPiece<Drag94a> {
  Ref<GameObject> objActive;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isDuoiCa = false, isTrident = false, isStart = false;

 public:
  MARBLE_FIELDS(objActive, anim1, name1, name2, name3, isDuoiCa, isTrident, isStart)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-duoi")},
            .roles = {{isStart, atCount(1),
                       {hint(2, CheckHint), reload(anim1, name2), clear(anim1, "TurnOn-dinhba"), attach(anim1, "TurnOn-duoi")}},
                      {isDuoiCa, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-duoi")}},
                      {isTrident, atCount(2), {hint(3, CheckHint), attach(anim1, "TurnOn-dinhba"), play(anim1, name3)}}},
            .roleless = staysPut,
            .goal = {3, {show(objActive), winNow}}};
  }
};

MARBLE_LEVEL(Drag94a)

}  // namespace marble
