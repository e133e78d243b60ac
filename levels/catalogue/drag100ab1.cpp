// Drag100ab1: the baby's cradle. Rocked once the baby has its dummy and its teddy, it swings and
// the baby falls asleep; before that, and after, rocking it does nothing.
#include "levels/catalogue/drag100.h"

namespace marble {

void Drag100ab1::DescribeNeeds(LevelNeeds& needs) const {
  DragTrigger::DescribeNeeds(needs);
  needs.Reference("dag", dag);
  needs.Reference("anim", anim);
  needs.HintSteps(hintManager, 3);
}

void Drag100ab1::Fired() {
  Step(3, &HintManager::CheckHint);
  anim->set_enabled(true);
  dag->Win();
}

MARBLE_LEVEL(Drag100ab1)

}  // namespace marble
