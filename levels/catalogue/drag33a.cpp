// Drag33a: a home for the goldfish, in order: the jug fills the tank, the fish goes in, then the
// water plant, which ends the girl's worry. Each shows in the tank.
#include "levels/drag_piece.h"
#include "platform/animator.h"

namespace marble {

class Drag33a : public LevelPiece<Drag33a> {
 public:
  static void Reflect(Reflector<Drag33a>& r) {
    ReflectPiece(r);
    r.field("objActive", &Drag33a::objActive)
        .field("objOff", &Drag33a::objOff)
        .field("anim", &Drag33a::anim)
        .field("isGrass", &Drag33a::isGrass)
        .field("isFish", &Drag33a::isFish)
        .field("isTap", &Drag33a::isTap);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Reference("objActive", objActive);
    needs.Reference("objOff", objOff);
    needs.Reference("anim", anim);
  }

 protected:
  bool Accepts() override { return InTurn(isFish, 1) && InTurn(isGrass, 2) && WithinReach(); }

  void RoleArrival() override {
    if (isTap) {
      Step(1, &HintManager::CheckHint);
      anim->set_enabled(true);
    }
    if (isGrass) {
      Step(3, &HintManager::CheckHint);
      objOff->SetActive(false);
    }
    if (isFish) Step(2, &HintManager::CheckHint);
  }

  void Goal() override {
    if (count == 3) WinNow();
    objActive->SetActive(true);
  }

 private:
  Ref<GameObject> objActive, objOff;
  Ref<Animator> anim;
  bool isGrass = false, isFish = false, isTap = false;
};

MARBLE_COMPONENT(Drag33a)

}  // namespace marble
