// DragDen106: an old brass lamp in a dusty attic. The first rub makes it shake and puff smoke; once
// the puff is over, rubbing on (across as many strokes as it takes) wakes the genie, once.
#include "levels/drag_piece.h"
#include "levels/rub_piece.h"
#include "platform/animator.h"

namespace marble {

class DragDen106 : public RubPiece {
 public:
  static void Reflect(Reflector<DragDen106>& r) {
    ReflectRub(r);  // hintManager, count, isDrag2, CheckDrag2, WaitWin
    r.field("isDrag", &LevelScript::isDrag)
        .field("anim", &DragDen106::anim)
        .field("objOff", &DragDen106::objOff)
        .field("anim1", &DragDen106::anim1)
        .field("name1", &DragDen106::name1)
        .field("name2", &DragDen106::name2)
        .field("name3", &DragDen106::name3);
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    RubPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 2);
    needs.Reference("anim", anim);
    needs.Reference("anim1", anim1);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    needs.Animation(anim1, "name3", name3);
    for (std::size_t i = 0; i < objOff.size(); ++i) needs.Reference("objOff[" + std::to_string(i) + "]", objOff[i]);
  }

 protected:
  void SetUp() override { DragPiece::LoadAnim(*anim1, name1); }
  std::int32_t Threshold() const override { return 40; }
  void FirstRub() override {
    anim->set_enabled(true);
    Step(1, &HintManager::CheckHint_2);
  }
  void Rubbed() override {
    Step(2, &HintManager::CheckHint_2);
    CheckAnim_2_Complete();
    Invoke("WaitWin", 2);
  }

 private:
  // The genie rises out of the lamp, then floats there.
  void CheckAnim_2_Complete() {
    SetActive(objOff, false);
    anim1->PlayAnimation(1, name2, false).SetCompleteHandler([self = Ref<DragDen106>(this)] {
      if (self) DragPiece::LoadAnimName(*self->anim1, self->name3);
    });
  }

  Ref<Animator> anim;
  std::vector<Ref<GameObject>> objOff;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
};

MARBLE_COMPONENT(DragDen106)

}  // namespace marble
