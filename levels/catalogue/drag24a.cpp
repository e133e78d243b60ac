// Drag24a: three pieces in a fixed order act on one skeleton; a second skeleton reacts when the
// last is in. Every arrival also switches the scene from its "before" object to its "after" one.
#include "levels/drag_piece.h"

namespace marble {

class Drag24a : public LevelPiece<Drag24a> {
 public:
  static void Reflect(Reflector<Drag24a>& r) {
    ReflectPiece(r);
    r.field("onActive", &Drag24a::onActive)
        .field("offActive", &Drag24a::offActive)
        .field("anim1", &Drag24a::anim1)
        .field("rangBT", &Drag24a::rangBT)
        .field("name1", &Drag24a::name1)
        .field("name2", &Drag24a::name2)
        .field("name3", &Drag24a::name3)
        .field("name1a", &Drag24a::name1a)
        .field("name2a", &Drag24a::name2a)
        .field("isknife", &Drag24a::isknife)
        .field("isdental", &Drag24a::isdental)
        .field("isneedle", &Drag24a::isneedle);
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Reference("onActive", onActive);
    needs.Reference("offActive", offActive);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    needs.Animation(anim1, "name3", name3);
    needs.Animation(rangBT, "name1a", name1a);
    needs.Animation(rangBT, "name2a", name2a);
  }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    LoadAnim(*rangBT, name1a);
  }
  bool Accepts() override { return InTurn(isdental, 1) && InTurn(isneedle, 2) && WithinReach(); }
  void RoleArrival() override {
    if (isdental) {
      Step(2, &HintManager::CheckHint);
      CheckAnim_3_Complete();
    } else if (isknife) {
      Step(1, &HintManager::CheckHint);
      CheckAnim_2_Complete();
    } else if (isneedle) {
      Step(3, &HintManager::CheckHint);
    }
  }
  void Goal() override {
    if (count == 3) { LoadAnimName(*rangBT, name2a); WinNow(); }
    onActive->SetActive(true);
    offActive->SetActive(false);
  }

 private:
  // name3 once, then the skeleton's object goes.
  void CheckAnim_3_Complete() {
    anim1->PlayAnimation(1, name3, false).SetCompleteHandler([anim = anim1] {
      if (anim) anim->gameObject().SetActive(false);
    });
  }
  // name2 once, then name1 looped again.
  void CheckAnim_2_Complete() {
    anim1->PlayAnimation(1, name2, false).SetCompleteHandler([anim = anim1, idle = name1] {
      if (anim) LoadAnimName(*anim, idle);
    });
  }

  Ref<GameObject> onActive, offActive;
  Ref<SkeletonAnimation> anim1, rangBT;
  std::string name1, name2, name3, name1a, name2a;
  bool isknife = false, isdental = false, isneedle = false;
};

MARBLE_COMPONENT(Drag24a)

}  // namespace marble
