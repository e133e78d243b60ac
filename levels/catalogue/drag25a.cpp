// Drag25a: three pieces in a fixed order; each shows its own object in the scene as it arrives,
// and the third wins.
#include "levels/drag_piece.h"

namespace marble {

class Drag25a : public LevelPiece<Drag25a> {
 public:
  static void Reflect(Reflector<Drag25a>& r) {
    ReflectPiece(r);
    r.field("objActive", &Drag25a::objActive)
        .field("isUsb", &Drag25a::isUsb)
        .field("isRemote", &Drag25a::isRemote)
        .field("isDvd", &Drag25a::isDvd);
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Reference("objActive", objActive);
  }

 protected:
  bool Accepts() override { return InTurn(isUsb, 1) && InTurn(isRemote, 2) && WithinReach(); }
  void RoleArrival() override {
    if (isDvd) Step(1, &HintManager::CheckHint);
    if (isUsb) Step(2, &HintManager::CheckHint);
    if (isRemote) Step(3, &HintManager::CheckHint);
  }
  void Goal() override {
    if (count == 3) WinNow();
    objActive->SetActive(true);
  }

 private:
  Ref<GameObject> objActive;
  bool isUsb = false, isRemote = false, isDvd = false;
};

MARBLE_COMPONENT(Drag25a)

}  // namespace marble
