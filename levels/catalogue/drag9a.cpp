// Drag9a: a fly pesters a boy's cake. The honey goes on the table first, to lure it; then the
// newspaper in his hand shoos it out of the window, and the boy eats his cake in peace.
#include "levels/drag_piece.h"

namespace marble {

class Drag9a : public LevelPiece<Drag9a> {
 public:
  static void Reflect(Reflector<Drag9a>& r) {
    ReflectPiece(r);
    r.field("anim1", &Drag9a::anim1)
        .field("name1", &Drag9a::name1)
        .field("name2", &Drag9a::name2)
        .field("name3", &Drag9a::name3)
        .field("isHoney", &Drag9a::isHoney)
        .field("isPaper", &Drag9a::isPaper);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 2);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    needs.Animation(anim1, "name3", name3);
    if (isHoney) needs.Attachment(anim1, kHoneySlot, kHoneySlot);
    if (isPaper) {
      needs.Attachment(anim1, kPaperSlot, kPaperSlot);
      needs.Attachment(anim1, kVictor, kVictor);
    }
  }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    anim1->ClearSlot(kPaperSlot);
    anim1->ClearSlot(kHoneySlot);
  }

  // The newspaper only once the honey is out.
  bool Accepts() override { return InTurn(isPaper, 1) && WithinReach(); }

  void RoleArrival() override {
    if (isHoney) {
      Step(1, &HintManager::CheckHint_2);
      anim1->SetAttachment(kHoneySlot, kHoneySlot);
    } else if (isPaper) {
      CheckAnim_Complete();
      Step(2, &HintManager::CheckHint_2);
      anim1->SetAttachment(kPaperSlot, kPaperSlot);
      anim1->SetAttachment(kVictor, kVictor);
    }
  }

  void Goal() override {
    if (count == 2) Invoke("WaitWin", 2);
  }

  // The shoo plays once; then the boy eats his cake, if both pieces are still placed.
  void CheckAnim_Complete() {
    anim1->PlayAnimation(1, name2, false).SetCompleteHandler([self = Ref<Drag9a>(this)] {
      if (self && count == 2) LoadAnimName(*self->anim1, self->name3);
    });
  }

 private:
  static constexpr const char* kHoneySlot = "TurnOn-honey";
  static constexpr const char* kPaperSlot = "TurnOn-paper";
  static constexpr const char* kVictor = "victor";
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isHoney = false, isPaper = false;
};

MARBLE_COMPONENT(Drag9a)

}  // namespace marble
