// Drag23a: three pieces, in any order, dress the character; the third arrival plays the finish.
#include "levels/drag_piece.h"

namespace marble {

class Drag23a : public LevelPiece<Drag23a> {
 public:
  static void Reflect(Reflector<Drag23a>& r) {
    ReflectPiece(r);
    r.field("anim1", &Drag23a::anim1)
        .field("name1", &Drag23a::name1)
        .field("name2", &Drag23a::name2)
        .field("name3", &Drag23a::name3)
        .field("isCraft", &Drag23a::isCraft)
        .field("isHat", &Drag23a::isHat)
        .field("isPan", &Drag23a::isPan);
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    needs.Animation(anim1, "name3", name3);
    for (const char* slot : {"TurnOn-pan", "TurnOn-khan", "TurnOn-hat"}) needs.Attachment(anim1, slot, slot);
  }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    for (const char* slot : {"TurnOn-pan", "TurnOn-khan", "TurnOn-hat"}) anim1->ClearSlot(slot);
  }
  void RoleArrival() override {
    if (isCraft) { anim1->SetAttachment("TurnOn-khan", "TurnOn-khan"); Step(2, &HintManager::CheckHint); }
    if (isHat) { anim1->SetAttachment("TurnOn-hat", "TurnOn-hat"); Step(1, &HintManager::CheckHint); }
    if (isPan) { LoadAnimName(*anim1, name2); anim1->SetAttachment("TurnOn-pan", "TurnOn-pan"); Step(3, &HintManager::CheckHint); }
  }
  void Goal() override {
    if (count == 3) { LoadAnimName(*anim1, name3); WinNow(); }
  }

 private:
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isCraft = false, isHat = false, isPan = false;
};

MARBLE_COMPONENT(Drag23a)

}  // namespace marble
