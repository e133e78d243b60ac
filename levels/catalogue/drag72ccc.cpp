/*
 * A tap counts at once towards the total shared with the dragged pieces, while the win test waits.
 */
#include "levels/catalogue/drag72.h"

namespace marble {

void Drag72ccc::DescribeNeeds(LevelNeeds& needs) const {
  TapPiece::DescribeNeeds(needs);
  needs.Reference("control", control);
  needs.HintSteps(hintManager, 3);
}

void Drag72ccc::Tapped() {
  Drag72ab::count += 1;
  Step(3, &HintManager::CheckHint);
  control->CheckAnim_Win();
  Invoke("Wait", 0.8);
}

void Drag72ccc::Wait() {
  // The count is read after the delay: tapped at 1, it passes if another piece lands meanwhile.
  if (Drag72ab::count >= Drag72ab::kWarmEnough) WinNow();
}

MARBLE_LEVEL(Drag72ccc)

}  // namespace marble
