// Drag16a: a birthday present for Mia: the gift first, then the scissors to cut its ribbon; the
// lid pops and the surprise comes out.
#include "levels/vocabulary.h"

namespace marble {

class Drag16a : public LevelPiece<Drag16a> {
 public:
  static void Reflect(Reflector<Drag16a>& r) {
    ReflectPiece(r);
    r.field("anim1", &Drag16a::anim1)
        .field("name1", &Drag16a::name1)
        .field("name2", &Drag16a::name2)
        .field("name3", &Drag16a::name3)
        .field("isGift", &Drag16a::isGift)
        .field("isSciss", &Drag16a::isSciss)
        .method("WaitAnim", &Drag16a::WaitAnim);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 2);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    needs.Animation(anim1, "name3", name3);
    needs.Slot(anim1, kBoxSlot);
    needs.Slot(anim1, kLidSlot);
    if (isGift) {
      needs.Attachment(anim1, kBoxSlot, kBoxSlot);
      needs.Attachment(anim1, kLidSlot, kLidSlot);
    }
  }

  // The lid has flown off: the surprise, and the win once both pieces are in.
  void WaitAnim() {
    LoadAnimName(*anim1, name3);
    if (count == 2) WinNow();
  }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    anim1->ClearSlot(kBoxSlot);
    anim1->ClearSlot(kLidSlot);
  }

  // Nothing to cut before the gift is there.
  bool Accepts() override { return InTurn(isSciss, 1) && WithinReach(); }

  void RoleArrival() override {
    if (isGift) {
      Step(1, &HintManager::CheckHint_2);
      anim1->SetAttachment(kBoxSlot, kBoxSlot);
      anim1->SetAttachment(kLidSlot, kLidSlot);
    } else if (isSciss) {
      Step(2, &HintManager::CheckHint_2);
      LoadAnimName(*anim1, name2);
      Invoke("WaitAnim", 0.8);
    }
  }

 private:
  static constexpr const char* kBoxSlot = "TurnOn-hop";
  static constexpr const char* kLidSlot = "hop2";
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isGift = false, isSciss = false;
};

MARBLE_COMPONENT(Drag16a)

}  // namespace marble
