// Drag4a: hat and clothes go on in any order, and only then the parachute, which opens it.
#include "levels/vocabulary.h"

namespace marble {

class Drag4a : public LevelPiece<Drag4a> {
 public:
  static void Reflect(Reflector<Drag4a>& r) {
    ReflectPiece(r);
    r.field("anim1", &Drag4a::anim1)
        .field("name1", &Drag4a::name1)
        .field("name2", &Drag4a::name2)
        .field("name3", &Drag4a::name3)
        .field("isHat", &Drag4a::isHat)
        .field("isClothes", &Drag4a::isClothes)
        .field("isParachute", &Drag4a::isParachute);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Animation(anim1, "name1", name1);
    if (isClothes) needs.Animation(anim1, "name2", name2);
    if (isParachute) needs.Animation(anim1, "name3", name3);
    for (const char* slot : {kHat, kHarness, kParachute}) needs.Slot(anim1, slot);
    if (isHat) needs.Attachment(anim1, kHat, kHat);
    if (isParachute) {
      needs.Attachment(anim1, kParachute, kParachute);
      needs.Attachment(anim1, kHarness, kHarness);
    }
  }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    for (const char* slot : {kHat, kHarness, kParachute}) anim1->ClearSlot(slot);
  }

  // The parachute goes on over the rest.
  bool Accepts() override { return InTurn(isParachute, 2) && WithinReach(); }

  void RoleArrival() override {
    if (isHat) {
      Step(1, &HintManager::CheckHint);
      anim1->SetAttachment(kHat, kHat);
    } else if (isClothes) {
      Step(2, &HintManager::CheckHint);
      LoadAnimName(*anim1, name2);
    } else if (isParachute) {
      Step(3, &HintManager::CheckHint);
      anim1->SetAttachment(kParachute, kParachute);
      anim1->SetAttachment(kHarness, kHarness);
      LoadAnimName(*anim1, name3);
    }
  }

  void Goal() override {
    if (count == 3) WinNow();
  }

 private:
  static constexpr const char* kHat = "TurnOn-hat";
  static constexpr const char* kHarness = "cbody1";
  static constexpr const char* kParachute = "TurnOn-parachute";
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isHat = false, isClothes = false, isParachute = false;
};

MARBLE_COMPONENT(Drag4a)

}  // namespace marble
