// Drag3: three keys go back into the keyboard, in any order, and stay there; once the third is
// in, the keys are pressed one after another, Shift, 3, F, each by its own key-frame animator,
// and the last press wins.
#include "levels/drag_piece.h"
#include "platform/animator.h"

namespace marble {

class Drag3 : public LevelPiece<Drag3> {
 public:
  static void Reflect(Reflector<Drag3>& r) {
    ReflectPiece(r);
    r.field("anim_Shitf", &Drag3::anim_Shitf)
        .field("anim_3", &Drag3::anim_3)
        .field("anim_F", &Drag3::anim_F)
        .field("isShift", &Drag3::isShift)
        .field("isPhim3", &Drag3::isPhim3)
        .field("isPhimF", &Drag3::isPhimF)
        .method("Anim1", &Drag3::Anim1)
        .method("Anim2", &Drag3::Anim2)
        .method("Anim3", &Drag3::Anim3);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Reference("anim_Shitf", anim_Shitf);
    needs.Reference("anim_3", anim_3);
    needs.Reference("anim_F", anim_F);
  }

  // The presses, half a second apart; each is called by name.
  void Anim1() {
    anim_Shitf->set_enabled(true);
    Invoke("Anim2", kPressGap);
  }
  void Anim2() {
    anim_3->set_enabled(true);
    Invoke("Anim3", kPressGap);
  }
  void Anim3() {
    anim_F->set_enabled(true);
    WinNow();
  }

 protected:
  // The goal is tested at the release, so the presses do not wait for the last glide.
  void Accepted() override {
    if (count == 3) Invoke("Anim1", kPressGap);
  }

  void RoleArrival() override {
    if (isShift) {
      Step(1, &HintManager::CheckHint);
    } else if (isPhim3) {
      Step(2, &HintManager::CheckHint);
    } else if (isPhimF) {
      Step(3, &HintManager::CheckHint);
    }
  }
  // The keys stay in the keyboard, to be pressed.
  bool HidesOnArrival() const override { return false; }

 private:
  static constexpr double kPressGap = 0.5;
  Ref<Animator> anim_Shitf, anim_3, anim_F;
  bool isShift = false, isPhim3 = false, isPhimF = false;
};

MARBLE_COMPONENT(Drag3)

}  // namespace marble
