// Drag78b: the boy, dragged about the court once it is ready, never off it; reaching the ball
// he shoots, it swishes through the net, and when that has played the level is won.
#include "levels/catalogue/drag78.h"

namespace marble {

void Drag78b::DescribeNeeds(LevelNeeds& needs) const {
  BoundedDrag::DescribeNeeds(needs);
  needs.HintSteps(hintManager, 3);
  needs.Animation(anim1, "name1", name1);
  needs.Animation(anim1, "name2", name2);
}

void Drag78b::Reached() {
  Step(3, &HintManager::CheckHint);
  anim1->PlayAnimation(1, name1, false).SetCompleteHandler([self = Ref<Drag78b>(this)] {
    if (!self) return;
    self->anim1->PlayAnimation(1, self->name2, true);
    self->WinNow();
  });
}

MARBLE_LEVEL(Drag78b)

}  // namespace marble
