// Drag20a: two pieces, in either order, each fills its hole in the padlock; with both in, the
// padlock springs open. The win belongs to the tap on the cage (Drag20b), which reads the count.
#include "levels/catalogue/drag20.h"

namespace marble {

void Drag20a::Reflect(Reflector<Drag20a>& r) {
  ReflectPiece(r);
  r.field("objActive", &Drag20a::objActive)
      .field("lockKhoa", &Drag20a::lockKhoa)
      .field("unlockKhoa", &Drag20a::unlockKhoa)
      .field("is2", &Drag20a::is2)
      .field("is6", &Drag20a::is6);
}

void Drag20a::DescribeNeeds(LevelNeeds& needs) const {
  DragPiece::DescribeNeeds(needs);
  needs.HintSteps(hintManager, 3);
  needs.Reference("objActive", objActive);
  needs.Reference("lockKhoa", lockKhoa);
  needs.Reference("unlockKhoa", unlockKhoa);
}

void Drag20a::RoleArrival() {
  if (is6) Step(1, &HintManager::CheckHint);
  if (is2) Step(2, &HintManager::CheckHint);
  objActive->SetActive(false);
  if (count == 2) {
    lockKhoa->SetActive(false);
    unlockKhoa->SetActive(true);
  }
}

MARBLE_COMPONENT(Drag20a)

}  // namespace marble
