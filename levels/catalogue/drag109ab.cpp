// Drag109ab: the balloon pump, shown when the pump is handed over. Its first drag fires once.
#include "levels/catalogue/drag109.h"

namespace marble {

void Drag109ab::Reflect(Reflector<Drag109ab>& r) {
  ReflectTrigger(r);
  r.field("anim1", &Drag109ab::anim1).field("controller", &Drag109ab::controller).method("WaitBom", &Drag109ab::WaitBom);
}

void Drag109ab::DescribeNeeds(LevelNeeds& needs) const {
  DragTrigger::DescribeNeeds(needs);
  needs.Reference("anim1", anim1);
  needs.Reference("controller", controller);
  needs.HintSteps(hintManager, 4);
}

void Drag109ab::Fired() {
  anim1->timeScale = 1;
  Step(4, &HintManager::CheckHint_4);
  controller->CheckAnim_2_Complete();
  Invoke("WaitBom", 3);
}

// The pumping stops and the pump is put away; the balloon stays up.
void Drag109ab::WaitBom() {
  anim1->timeScale = 0;
  gameObject().SetActive(false);
}

MARBLE_LEVEL(Drag109ab)

}  // namespace marble
