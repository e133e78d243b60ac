// Drag8a: three things, in any order, each shown in the scene as it arrives; the third arrival
// brings up a new background, and the level is won a second later.
#include "levels/vocabulary.h"

namespace marble {

class Drag8a : public LevelPiece<Drag8a> {
 public:
  static void Reflect(Reflector<Drag8a>& r) {
    ReflectPiece(r);
    r.field("objActive", &Drag8a::objActive)
        .field("bgActive", &Drag8a::bgActive)
        .field("is1", &Drag8a::is1)
        .field("is2", &Drag8a::is2)
        .field("is3", &Drag8a::is3)
        .method("WaitBg", &Drag8a::WaitBg);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Reference("objActive", objActive);
    needs.Reference("bgActive", bgActive);
  }

  void WaitBg() { WinNow(); }

 protected:
  void RoleArrival() override {
    if (is1) {
      Step(1, &HintManager::CheckHint);
    } else if (is2) {
      Step(2, &HintManager::CheckHint);
    } else if (is3) {
      Step(3, &HintManager::CheckHint);
    }
    objActive->SetActive(true);
  }

  // The new background shows at once; the win waits a moment so the player sees it.
  void Goal() override {
    if (count != 3) return;
    bgActive->SetActive(true);
    Invoke("WaitBg", kWinDelay);
  }

 private:
  static constexpr double kWinDelay = 1;
  Ref<GameObject> objActive, bgActive;
  bool is1 = false, is2 = false, is3 = false;
};

MARBLE_COMPONENT(Drag8a)

}  // namespace marble
