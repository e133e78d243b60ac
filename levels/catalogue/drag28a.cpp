// Drag28a: the pirate hides his treasure, in order: the boat to the island, the quill to mark the
// map, the chest into the hole. Each shows what it did; the goal is tested before the hint step.
#include "levels/drag_piece.h"

namespace marble {

class Drag28a : public LevelPiece<Drag28a> {
 public:
  static void Reflect(Reflector<Drag28a>& r) {
    ReflectPiece(r);
    r.field("objActive", &Drag28a::objActive)
        .field("isBoat", &Drag28a::isBoat)
        .field("isPen", &Drag28a::isPen)
        .field("isTrea", &Drag28a::isTrea);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Reference("objActive", objActive);
  }

 protected:
  bool Accepts() override { return InTurn(isPen, 1) && InTurn(isTrea, 2) && WithinReach(); }

  void Arrive() override {
    if (count == 3) WinNow();
    if (isBoat) Step(1, &HintManager::CheckHint);
    if (isPen) Step(2, &HintManager::CheckHint);
    if (isTrea) Step(3, &HintManager::CheckHint);
    objActive->SetActive(true);
    gameObject().SetActive(false);
  }

 private:
  Ref<GameObject> objActive;
  bool isBoat = false, isPen = false, isTrea = false;
};

MARBLE_COMPONENT(Drag28a)

}  // namespace marble
