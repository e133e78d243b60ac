// Drag32a: the hungry boy's burger, stacked in order: the patty, the lettuce, then the top bun.
// Each shows on the burger; with the top on, the boy's delight shows.
#include "levels/drag_piece.h"
#include "platform/animator.h"

namespace marble {

class Drag32a : public LevelPiece<Drag32a> {
 public:
  static void Reflect(Reflector<Drag32a>& r) {
    ReflectPiece(r);
    r.field("objActive", &Drag32a::objActive)
        .field("anim", &Drag32a::anim)
        .field("isMeat", &Drag32a::isMeat)
        .field("isSalat", &Drag32a::isSalat)
        .field("isSand", &Drag32a::isSand);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Reference("objActive", objActive);
    needs.Reference("anim", anim);
  }

 protected:
  bool Accepts() override { return InTurn(isSalat, 1) && InTurn(isSand, 2) && WithinReach(); }

  void RoleArrival() override {
    if (isMeat) Step(1, &HintManager::CheckHint);
    if (isSalat) Step(2, &HintManager::CheckHint);
    if (isSand) Step(3, &HintManager::CheckHint);
  }

  void Goal() override {
    if (count == 3) {
      anim->gameObject().SetActive(true);
      WinNow();
    }
    objActive->SetActive(true);
  }

 private:
  Ref<GameObject> objActive;
  Ref<Animator> anim;  // only its object is shown
  bool isMeat = false, isSalat = false, isSand = false;
};

MARBLE_COMPONENT(Drag32a)

}  // namespace marble
