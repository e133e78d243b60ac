/*
 * Start ties the hint request to CallHint, which sets isHint and picks a check by which pointers
 * exist. Each check passes its step count to ShowFirstOpen, which does nothing until isHint is
 * set. The isHint1 to isHint4 flags mean "still open", so a finished step is false.
 */
#include "hints/hint_manager.h"

#include <array>

namespace marble {

void HintManager::Reflect(Reflector<HintManager>& r) {
  r.field("hint1", &HintManager::hint1)
      .field("hint2", &HintManager::hint2)
      .field("hint3", &HintManager::hint3)
      .field("hint4", &HintManager::hint4)
      .method("CallHint", &HintManager::CallHint)
      .method("CheckHint", &HintManager::CheckHint)
      .method("CheckHint_1", &HintManager::CheckHint_1)
      .method("CheckHint_2", &HintManager::CheckHint_2)
      .method("CheckHint_4", &HintManager::CheckHint_4);
}

void HintManager::Start() {
  m_Hint.Add([self = Ref<HintManager>(this)] { self->CallHint(); });
  isHint = false;
  isHint1 = isHint2 = isHint3 = isHint4 = true;
}

void HintManager::CallHint() {
  isHint = true;
  if (hint1 && hint2 && hint3) CheckHint();
  if (hint1 && !hint2 && !hint3) CheckHint_1();
  if (hint1 && hint2 && !hint3) CheckHint_2();
  // A four-step level also passes the three-step test above; this later call then settles all four
  // pointers, showing the fourth once steps 1 to 3 are done.
  if (hint1 && hint2 && hint3 && hint4) CheckHint_4();
}

void HintManager::CheckHint() { ShowFirstOpen(3); }
void HintManager::CheckHint_1() { ShowFirstOpen(1); }
void HintManager::CheckHint_2() { ShowFirstOpen(2); }
void HintManager::CheckHint_4() { ShowFirstOpen(4); }

bool HintManager::HasPointer(int step) const { return Pointer(step) != nullptr; }

GameObject* HintManager::Pointer(int step) const {
  const std::array<const Ref<GameObject>*, 4> pointers{&hint1, &hint2, &hint3, &hint4};
  // The range test must come first, since it guards the array index.
  if (step < 1 || step > 4 || !*pointers[step - 1]) return nullptr;
  return pointers[step - 1]->get();
}

void HintManager::ShowFirstOpen(int steps) {
  if (!isHint) return;
  const std::array<bool, 4> open{isHint1, isHint2, isHint3, isHint4};
  const std::array<Ref<GameObject>*, 4> pointers{&hint1, &hint2, &hint3, &hint4};
  bool earlierOpen = false;
  // With step 1 done and steps 2 and 3 open, the pointers are set to hidden, shown, hidden.
  for (int k = 0; k < steps; ++k) {
    (**pointers[k]).SetActive(open[k] && !earlierOpen);  // a missing pointer is the level's data error
    earlierOpen = earlierOpen || open[k];
  }
}

MARBLE_COMPONENT(HintManager)

}  // namespace marble

