// Drag17a: Uncle Bob eats his corn the fast way: the drill first, then the corn on its bit. The
// drill spins the corn, and his hair with it. The corn's arrival changes the scene only when
// both are counted.
#include "levels/vocabulary.h"

namespace marble {

class Drag17a : public LevelPiece<Drag17a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isNgo = false, isKhoan = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isNgo, isKhoan)
  MARBLE_ROUTINES(WaitAnim)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-corn", "TurnOn-khoan")},
            .roles = {{isKhoan, anyTime, {hint(1, CheckHint_2), attach(anim1, "TurnOn-khoan")}},
                      {isNgo, atCount(1),
                       {whenCount(2, {hint(2, CheckHint_2), attach(anim1, "TurnOn-corn"), play(anim1, name2),
                                      call("WaitAnim", 1)})}}},
            .routines = {{"WaitAnim", {clear(anim1, "hair", "hair1"), play(anim1, name3), whenCount(2, {winNow})}}}};
  }
};

MARBLE_LEVEL(Drag17a)

}  // namespace marble
