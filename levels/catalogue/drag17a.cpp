// Drag17a: Uncle Bob eats his corn the fast way: the drill first, then the corn on its bit. The
// drill spins the corn, and his hair with it.
#include "levels/vocabulary.h"

namespace marble {

class Drag17a : public LevelPiece<Drag17a> {
 public:
  static void Reflect(Reflector<Drag17a>& r) {
    ReflectPiece(r);
    r.field("anim1", &Drag17a::anim1)
        .field("name1", &Drag17a::name1)
        .field("name2", &Drag17a::name2)
        .field("name3", &Drag17a::name3)
        .field("isNgo", &Drag17a::isNgo)
        .field("isKhoan", &Drag17a::isKhoan)
        .method("WaitAnim", &Drag17a::WaitAnim);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 2);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    needs.Animation(anim1, "name3", name3);
    needs.Slot(anim1, kCornSlot);
    needs.Slot(anim1, kDrillSlot);
    if (isKhoan) needs.Attachment(anim1, kDrillSlot, kDrillSlot);
    if (isNgo) {
      needs.Attachment(anim1, kCornSlot, kCornSlot);
      for (const char* hair : kHairSlots) needs.Slot(anim1, hair);
    }
  }

  // The spinning corn has caught his hair.
  void WaitAnim() {
    for (const char* hair : kHairSlots) anim1->ClearSlot(hair);
    LoadAnimName(*anim1, name3);
    if (count == 2) WinNow();
  }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    anim1->ClearSlot(kCornSlot);
    anim1->ClearSlot(kDrillSlot);
  }

  // The corn needs the drill in his hands.
  bool Accepts() override { return InTurn(isNgo, 1) && WithinReach(); }

  void RoleArrival() override {
    if (isKhoan) {
      Step(1, &HintManager::CheckHint_2);
      anim1->SetAttachment(kDrillSlot, kDrillSlot);
    } else if (isNgo && count == 2) {
      Step(2, &HintManager::CheckHint_2);
      anim1->SetAttachment(kCornSlot, kCornSlot);
      LoadAnimName(*anim1, name2);
      Invoke("WaitAnim", 1);
    }
  }

 private:
  static constexpr const char* kCornSlot = "TurnOn-corn";
  static constexpr const char* kDrillSlot = "TurnOn-khoan";
  static constexpr const char* kHairSlots[] = {"hair", "hair1"};
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isNgo = false, isKhoan = false;
};

MARBLE_COMPONENT(Drag17a)

}  // namespace marble
