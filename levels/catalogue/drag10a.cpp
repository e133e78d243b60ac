// Drag10a: the king is bored, so a plain man becomes his jester: face paint, the orange tunic and
// the balloon trousers, in any order; then his neat hair gives way to the jester's hat, he juggles
// and the king laughs.
#include "levels/vocabulary.h"

namespace marble {

class Drag10a : public LevelPiece<Drag10a> {
 public:
  static void Reflect(Reflector<Drag10a>& r) {
    ReflectPiece(r);
    r.field("anim1", &Drag10a::anim1)
        .field("name1", &Drag10a::name1)
        .field("name2", &Drag10a::name2)
        .field("isballoon", &Drag10a::isballoon)
        .field("isorange", &Drag10a::isorange)
        .field("ismakeup", &Drag10a::ismakeup);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    needs.Slot(anim1, kPlainFace);
    needs.Slot(anim1, kPlainHair);
    if (isballoon) needs.Attachment(anim1, kTrousersSlot, kTrousers);
    if (isorange) needs.Attachment(anim1, kShirtSlot, kShirt);
  }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    anim1->ClearSlot(kShirtSlot);
    anim1->ClearSlot(kTrousersSlot);
  }

  void RoleArrival() override {
    if (isballoon) {
      Step(3, &HintManager::CheckHint);
      anim1->SetAttachment(kTrousersSlot, kTrousers);
    } else if (ismakeup) {
      Step(1, &HintManager::CheckHint);
      anim1->ClearSlot(kPlainFace);
    } else if (isorange) {
      Step(2, &HintManager::CheckHint);
      anim1->SetAttachment(kShirtSlot, kShirt);
    }
  }

  void Goal() override {
    if (count != 3) return;
    anim1->ClearSlot(kPlainFace);
    anim1->ClearSlot(kPlainHair);
    LoadAnimName(*anim1, name2);
    WinNow();
  }

 private:
  static constexpr const char* kShirtSlot = "TurnOn-ao";
  static constexpr const char* kShirt = "lv10/TurnOn-ao";
  static constexpr const char* kTrousersSlot = "TurnOn-quan";
  static constexpr const char* kTrousers = "lv10/TurnOn-quan";
  static constexpr const char* kPlainFace = "TurnOff-Head";  // covers the painted face below it
  static constexpr const char* kPlainHair = "TurnOff-toc";
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isballoon = false, isorange = false, ismakeup = false;
};

MARBLE_COMPONENT(Drag10a)

}  // namespace marble
