// Drag30a: the queen overslept on parade day. The comb tames her hair, the crown and the royal
// gown go on, in any order; then she stretches, waves and parades, and the win comes 3 s later.
#include "levels/drag_piece.h"

namespace marble {

class Drag30a : public LevelPiece<Drag30a> {
 public:
  static void Reflect(Reflector<Drag30a>& r) {
    ReflectPiece(r);
    r.field("anim1", &Drag30a::anim1)
        .field("name1", &Drag30a::name1)
        .field("name2", &Drag30a::name2)
        .field("name3", &Drag30a::name3)
        .field("name4", &Drag30a::name4)
        .field("isHair", &Drag30a::isHair)
        .field("isCrown", &Drag30a::isCrown)
        .field("isClothes", &Drag30a::isClothes);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    needs.Animation(anim1, "name3", name3);
    needs.Animation(anim1, "name4", name4);
    for (const char* slot : {"TurnOn-crown", "TurnOn-hair2", "TurnOn-hair1", "TurnOff-hair"}) needs.Slot(anim1, slot);
    if (isHair) {
      needs.Attachment(anim1, "TurnOn-hair2", "TurnOn-hair2");
      needs.Attachment(anim1, "TurnOn-hair1", "TurnOn-hair1");
    }
    if (isCrown) needs.Attachment(anim1, "TurnOn-crown", "TurnOn-crown");
    if (isClothes) needs.Attachment(anim1, "clothes", "clothes");
  }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    for (const char* slot : {"TurnOn-crown", "TurnOn-hair2", "TurnOn-hair1"}) anim1->ClearSlot(slot);
  }

  void RoleArrival() override {
    if (isHair) {
      anim1->SetAttachment("TurnOn-hair2", "TurnOn-hair2");
      anim1->SetAttachment("TurnOn-hair1", "TurnOn-hair1");
      anim1->ClearSlot("TurnOff-hair");
      Step(1, &HintManager::CheckHint);
    } else if (isCrown) {
      anim1->SetAttachment("TurnOn-crown", "TurnOn-crown");
      Step(2, &HintManager::CheckHint);
    } else if (isClothes) {
      anim1->SetAttachment("clothes", "clothes");
      Step(3, &HintManager::CheckHint);
    }
  }

  void Goal() override {
    if (count != 3) return;
    CheckAnim_2_Complete();
    Invoke("WaitWin", kWinDelay);
  }

 private:
  static constexpr double kWinDelay = 3;

  // She stretches, then waves, then parades on.
  void CheckAnim_2_Complete() {
    anim1->PlayAnimation(1, name2, false).SetCompleteHandler([self = Ref<Drag30a>(this)] {
      if (self) self->CheckAnim_3_Complete();
    });
  }
  void CheckAnim_3_Complete() {
    anim1->PlayAnimation(1, name3, false).SetCompleteHandler([self = Ref<Drag30a>(this)] {
      if (self) LoadAnimName(*self->anim1, self->name4);
    });
  }

  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3, name4;
  bool isHair = false, isCrown = false, isClothes = false;
};

MARBLE_COMPONENT(Drag30a)

}  // namespace marble
