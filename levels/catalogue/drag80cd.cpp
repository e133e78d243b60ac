// Drag80cd: the suitcase's latch. The first drag over it springs the case open; it changes no count.
#include "levels/catalogue/drag80.h"

namespace marble {

void Drag80cd::DescribeNeeds(LevelNeeds& needs) const {
  DragTrigger::DescribeNeeds(needs);
  needs.Reference("drag", drag);
  needs.HintSteps(hintManager, 2);
}

void Drag80cd::Fired() {
  Step(2, &HintManager::CheckHint_4);
  drag->CheckAnim_TayCam();
  gameObject().SetActive(false);
}

MARBLE_LEVEL(Drag80cd)

}  // namespace marble
