// Drag3a: three things, in any order, each shown in the scene as it arrives; a moment after the
// third is let go, a new background comes up and the level is won.
#include "levels/vocabulary.h"

namespace marble {

class Drag3a : public LevelPiece<Drag3a> {
 public:
  static void Reflect(Reflector<Drag3a>& r) {
    ReflectPiece(r);
    r.field("objActive", &Drag3a::objActive)
        .field("bgActive", &Drag3a::bgActive)
        .field("is1", &Drag3a::is1)
        .field("is2", &Drag3a::is2)
        .field("is3", &Drag3a::is3)
        .method("WaitBg", &Drag3a::WaitBg);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Reference("objActive", objActive);
    needs.Reference("bgActive", bgActive);
  }

  void WaitBg() {
    bgActive->SetActive(true);
    WinNow();
  }

 protected:
  // Counted at the release, so the background waits for the last glide to land.
  void Accepted() override {
    if (count == 3) Invoke("WaitBg", kBackgroundDelay);
  }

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

 private:
  static constexpr double kBackgroundDelay = 0.8;
  Ref<GameObject> objActive, bgActive;
  bool is1 = false, is2 = false, is3 = false;
};

MARBLE_COMPONENT(Drag3a)

}  // namespace marble
