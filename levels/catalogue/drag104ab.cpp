// Drag104ab: the rocket on the pad will not start. Its golden key lies under the doormat and shows
// once picked up; turned in the rocket, the signal goes green and it lifts off.
#include "levels/vocabulary.h"

namespace marble {

class Drag104ab : public LevelPiece<Drag104ab> {
  std::vector<Ref<GameObject>> objOff, objOn;
  Ref<GameObject> blueOff;
  Ref<Animator> anim;

 public:
  MARBLE_FIELDS(objOff, objOn, blueOff, anim)
  Script script() const {
    return {.arrival = {hint(1, CheckHint_1), enable(anim), waitWin(2), show(objOn), hide(blueOff), hide(objOff), hideSelf}};
  }

 protected:
  // One piece and no counter: nothing to reset or raise.
  bool ResetsCount() const override { return false; }
  bool Counts() const override { return false; }
  // Lifted from under the mat, the key shows, and stays shown.
  void Pressed() override { sprite->set_enabled(true); }
};

MARBLE_LEVEL(Drag104ab)

}  // namespace marble
