// Drag11a: a boy wants a selfie in his new shirt: the comb tames his hair, the scissors cut off the
// price tag and the phone goes in his raised hand, in any order; then he grins for the photo.
#include "levels/vocabulary.h"

namespace marble {

class Drag11a : public LevelPiece<Drag11a> {
 public:
  static void Reflect(Reflector<Drag11a>& r) {
    ReflectPiece(r);
    r.field("anim1", &Drag11a::anim1)
        .field("name1", &Drag11a::name1)
        .field("name2", &Drag11a::name2)
        .field("isPhone", &Drag11a::isPhone)
        .field("isHair", &Drag11a::isHair)
        .field("isScis", &Drag11a::isScis);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    if (isPhone) needs.Attachment(anim1, kPhoneSlot, kPhoneSlot);
    if (isHair) needs.Slot(anim1, kMessyHair);
    if (isScis) needs.Slot(anim1, kPriceTag);
  }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    anim1->ClearSlot(kPhoneSlot);
  }

  void RoleArrival() override {
    if (isPhone) {
      Step(3, &HintManager::CheckHint);
      anim1->SetAttachment(kPhoneSlot, kPhoneSlot);
    } else if (isHair) {
      Step(1, &HintManager::CheckHint);
      anim1->ClearSlot(kMessyHair);
    } else if (isScis) {
      Step(2, &HintManager::CheckHint);
      anim1->ClearSlot(kPriceTag);
    }
  }

  void Goal() override {
    if (count != 3) return;
    LoadAnimName(*anim1, name2);
    WinNow();
  }

 private:
  static constexpr const char* kPhoneSlot = "TurnOn-phone";
  static constexpr const char* kMessyHair = "TurnOff-toc";
  static constexpr const char* kPriceTag = "TurnOff-day";
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isPhone = false, isHair = false, isScis = false;
};

MARBLE_COMPONENT(Drag11a)

}  // namespace marble
