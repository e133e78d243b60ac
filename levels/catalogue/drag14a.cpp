// Drag14a: a pop star, just out of bed, gets ready for her concert: stage make-up, a wild star
// hairdo and the stage dress, in any order. The character never changes its animation; only what
// it wears changes.
#include "levels/vocabulary.h"

namespace marble {

class Drag14a : public LevelPiece<Drag14a> {
 public:
  static void Reflect(Reflector<Drag14a>& r) {
    ReflectPiece(r);
    r.field("anim1", &Drag14a::anim1)
        .field("isDress", &Drag14a::isDress)
        .field("isHair", &Drag14a::isHair)
        .field("isMakeUp", &Drag14a::isMakeUp);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Attachment(anim1, kBodySlot, kBodySlot);
    needs.Slot(anim1, kHairSlot);
    needs.Slot(anim1, kFaceSlot);
    if (isHair) needs.Attachment(anim1, kHairSlot, kHairSlot);
    if (isMakeUp) needs.Attachment(anim1, kFaceSlot, kFaceSlot);
  }

 protected:
  // The bathrobe goes on over the stage dress, which shows once it comes off.
  void SetUp() override {
    anim1->ClearSlot(kHairSlot);
    anim1->ClearSlot(kFaceSlot);
    anim1->SetAttachment(kBodySlot, kBodySlot);
  }

  void RoleArrival() override {
    if (isDress) {
      Step(3, &HintManager::CheckHint);
      anim1->ClearSlot(kBodySlot);
    } else if (isHair) {
      Step(2, &HintManager::CheckHint);
      anim1->SetAttachment(kHairSlot, kHairSlot);
    } else if (isMakeUp) {
      Step(1, &HintManager::CheckHint);
      anim1->SetAttachment(kFaceSlot, kFaceSlot);
    }
  }

  void Goal() override {
    if (count == 3) WinNow();
  }

 private:
  static constexpr const char* kHairSlot = "TurnOn-toc";
  static constexpr const char* kFaceSlot = "TurnOn-face";
  static constexpr const char* kBodySlot = "body";
  Ref<SkeletonAnimation> anim1;
  bool isDress = false, isHair = false, isMakeUp = false;
};

MARBLE_COMPONENT(Drag14a)

}  // namespace marble
