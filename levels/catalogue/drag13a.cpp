// Drag13a: a girl dreams of the royal ball: the gown, the flowers and the paper crown she made, in
// any order; then she is in the ballroom.
#include "levels/vocabulary.h"

namespace marble {

class Drag13a : public LevelPiece<Drag13a> {
 public:
  static void Reflect(Reflector<Drag13a>& r) {
    ReflectPiece(r);
    r.field("bgActive", &Drag13a::bgActive)
        .field("anim1", &Drag13a::anim1)
        .field("name1", &Drag13a::name1)
        .field("name2", &Drag13a::name2)
        .field("isDress", &Drag13a::isDress)
        .field("isFlower", &Drag13a::isFlower)
        .field("isCraft", &Drag13a::isCraft);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Reference("bgActive", bgActive);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    if (isDress) needs.Attachment(anim1, kDressSlot, kDressSlot);
    if (isFlower) needs.Attachment(anim1, kFlowerSlot, kFlowerSlot);
    if (isCraft) needs.Attachment(anim1, kCrownSlot, kCrownSlot);
  }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    for (const char* slot : {kFlowerSlot, kDressSlot, kCrownSlot}) anim1->ClearSlot(slot);
  }

  void RoleArrival() override {
    if (isDress) {
      Step(1, &HintManager::CheckHint);
      anim1->SetAttachment(kDressSlot, kDressSlot);
    } else if (isFlower) {
      Step(2, &HintManager::CheckHint);
      anim1->SetAttachment(kFlowerSlot, kFlowerSlot);
    } else if (isCraft) {
      Step(3, &HintManager::CheckHint);
      anim1->SetAttachment(kCrownSlot, kCrownSlot);
    }
  }

  void Goal() override {
    if (count != 3) return;
    bgActive->SetActive(true);
    LoadAnimName(*anim1, name2);
    WinNow();
  }

 private:
  static constexpr const char* kFlowerSlot = "TurnOn-hoa";
  static constexpr const char* kDressSlot = "TurnOn-vay";
  static constexpr const char* kCrownSlot = "TurnOn-dau";
  Ref<GameObject> bgActive;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isDress = false, isFlower = false, isCraft = false;
};

MARBLE_COMPONENT(Drag13a)

}  // namespace marble
