// Drag2a: three things to put on, in any order; each shows on the character as it arrives. The
// last arrival wins before its own changes are made.
#include "levels/drag_piece.h"

namespace marble {

class Drag2a : public LevelPiece<Drag2a> {
 public:
  static void Reflect(Reflector<Drag2a>& r) {
    ReflectPiece(r);
    r.field("objActive", &Drag2a::objActive)
        .field("isHandCif", &Drag2a::isHandCif)
        .field("isBikini", &Drag2a::isBikini)
        .field("isRabbitear", &Drag2a::isRabbitear);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Reference("objActive", objActive);
  }

 protected:
  // The goal comes first here, then the piece's own changes.
  void Arrive() override {
    if (count == 3) WinNow();
    if (isHandCif) {
      Step(1, &HintManager::CheckHint);
    } else if (isBikini) {
      Step(2, &HintManager::CheckHint);
    } else if (isRabbitear) {
      Step(3, &HintManager::CheckHint);
    }
    objActive->SetActive(true);
    gameObject().SetActive(false);
  }

 private:
  Ref<GameObject> objActive;
  bool isHandCif = false, isBikini = false, isRabbitear = false;
};

MARBLE_COMPONENT(Drag2a)

}  // namespace marble
