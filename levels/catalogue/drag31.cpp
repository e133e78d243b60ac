// Drag31: the baby's shape sorter. The red, yellow and blue blocks go into their own holes, in
// any order, each showing in the lid; with all three in, the toy plays its tune.
#include "levels/drag_piece.h"
#include "platform/animator.h"

namespace marble {

class Drag31 : public LevelPiece<Drag31> {
 public:
  static void Reflect(Reflector<Drag31>& r) {
    ReflectPiece(r);
    r.field("objActive", &Drag31::objActive)
        .field("anim", &Drag31::anim)
        .field("isRed", &Drag31::isRed)
        .field("isYellow", &Drag31::isYellow)
        .field("isBlue", &Drag31::isBlue);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Reference("objActive", objActive);
    needs.Reference("anim", anim);
  }

 protected:
  void RoleArrival() override {
    if (isRed) Step(1, &HintManager::CheckHint);
    if (isYellow) Step(2, &HintManager::CheckHint);
    if (isBlue) Step(3, &HintManager::CheckHint);
  }

  void Goal() override {
    if (count == 3) {
      anim->set_enabled(true);
      WinNow();
    }
    objActive->SetActive(true);
  }

 private:
  Ref<GameObject> objActive;
  Ref<Animator> anim;
  bool isRed = false, isYellow = false, isBlue = false;
};

MARBLE_COMPONENT(Drag31)

}  // namespace marble
