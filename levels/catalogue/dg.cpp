// Dg: three things put on one character in a fixed order: the walking stick first, then the
// leaf (which lights up), then the coat.
#include "levels/drag_piece.h"

namespace marble {

class Dg : public LevelPiece<Dg> {
 public:
  static void Reflect(Reflector<Dg>& r) {
    ReflectPiece(r);
    r.field("anim1", &Dg::anim1)
        .field("name1", &Dg::name1)
        .field("name2", &Dg::name2)
        .field("name3", &Dg::name3)
        .field("isGo", &Dg::isGo)
        .field("isCo", &Dg::isCo)
        .field("isAo", &Dg::isAo);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    needs.Animation(anim1, "name3", name3);
    if (isCo) needs.Attachment(anim1, kLeafSlot, kLeafOn);
  }

 protected:
  void SetUp() override { LoadAnim(*anim1, name1); }

  bool Accepts() override { return InTurn(isCo, 1) && InTurn(isAo, 2) && WithinReach(); }

  void RoleArrival() override {
    if (isGo) {
      Step(1, &HintManager::CheckHint);
      LoadAnimName(*anim1, name2);
    } else if (isCo) {
      Step(2, &HintManager::CheckHint);
      anim1->SetAttachment(kLeafSlot, kLeafOn);
    } else if (isAo) {
      Step(3, &HintManager::CheckHint);
    }
  }

  void Goal() override {
    if (count != 3) return;
    LoadAnimName(*anim1, name3);
    WinNow();
  }

 private:
  static constexpr const char* kLeafSlot = "leaf";
  static constexpr const char* kLeafOn = "leaf_TURNON";
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isGo = false, isCo = false, isAo = false;
};

MARBLE_COMPONENT(Dg)

}  // namespace marble
