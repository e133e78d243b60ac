// Drag12a: a girl off to the beach is dressed for snow: the ribbon ties up her loose hair, the
// scissors cut off the woolly jumper and the phone goes in her hand, in any order; then the beach
// appears around her.
#include "levels/vocabulary.h"

namespace marble {

class Drag12a : public LevelPiece<Drag12a> {
 public:
  static void Reflect(Reflector<Drag12a>& r) {
    ReflectPiece(r);
    r.field("bgActive", &Drag12a::bgActive)
        .field("anim1", &Drag12a::anim1)
        .field("name1", &Drag12a::name1)
        .field("name2", &Drag12a::name2)
        .field("isPhone", &Drag12a::isPhone)
        .field("isHair", &Drag12a::isHair)
        .field("isScis", &Drag12a::isScis);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Reference("bgActive", bgActive);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    needs.Slot(anim1, kDrinkSlot);
    if (isPhone) needs.Attachment(anim1, kPhoneSlot, kPhone);
    if (isHair) {
      needs.Slot(anim1, kLooseHair);
      needs.Slot(anim1, kLongHair);
    }
    if (isScis) needs.Slot(anim1, kJumper);
  }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    anim1->ClearSlot(kPhoneSlot);
    anim1->ClearSlot(kDrinkSlot);
  }

  void RoleArrival() override {
    if (isPhone) {
      Step(3, &HintManager::CheckHint);
      anim1->SetAttachment(kPhoneSlot, kPhone);
    } else if (isHair) {
      Step(1, &HintManager::CheckHint);
      anim1->ClearSlot(kLooseHair);
      anim1->ClearSlot(kLongHair);
    } else if (isScis) {
      Step(2, &HintManager::CheckHint);
      anim1->ClearSlot(kJumper);
    }
  }

  void Goal() override {
    if (count != 3) return;
    bgActive->SetActive(true);
    LoadAnimName(*anim1, name2);
    WinNow();
  }

 private:
  static constexpr const char* kPhoneSlot = "TurnOn-phone";
  static constexpr const char* kPhone = "lv12/phone";
  static constexpr const char* kDrinkSlot = "wine";  // empty until the beach
  static constexpr const char* kLooseHair = "TurnOff-toc1";
  static constexpr const char* kLongHair = "TurnOff-toc2";
  static constexpr const char* kJumper = "Turnoff-ao";
  Ref<GameObject> bgActive;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isPhone = false, isHair = false, isScis = false;
};

MARBLE_COMPONENT(Drag12a)

}  // namespace marble
