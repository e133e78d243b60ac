// Drag7a: a boy on a scorching day gets a cap for the sun and a belt for his sagging jeans, in
// either order; with both he cools off.
#include "levels/drag_piece.h"

namespace marble {

class Drag7a : public LevelPiece<Drag7a> {
 public:
  static void Reflect(Reflector<Drag7a>& r) {
    ReflectPiece(r);
    r.field("anim1", &Drag7a::anim1)
        .field("name1", &Drag7a::name1)
        .field("name2", &Drag7a::name2)
        .field("isHat", &Drag7a::isHat)
        .field("isBelt", &Drag7a::isBelt);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 2);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    if (isBelt) needs.Attachment(anim1, kBeltSlot, kBelt);
    if (isHat) needs.Attachment(anim1, kHatSlot, kHat);
  }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    anim1->ClearSlot(kBeltSlot);
    anim1->ClearSlot(kHatSlot);
  }

  void RoleArrival() override {
    if (isBelt) {
      Step(2, &HintManager::CheckHint_2);
      anim1->SetAttachment(kBeltSlot, kBelt);
    } else if (isHat) {
      Step(1, &HintManager::CheckHint_2);
      anim1->SetAttachment(kHatSlot, kHat);
    }
  }

  void Goal() override {
    if (count != 2) return;
    LoadAnimName(*anim1, name2);
    WinNow();
  }

 private:
  static constexpr const char* kBeltSlot = "TurnOn-belt";
  static constexpr const char* kBelt = "lv7/TurnOn-belt";
  static constexpr const char* kHatSlot = "TurnOn-hat";
  static constexpr const char* kHat = "lv7/TurnOn-hat";
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isHat = false, isBelt = false;
};

MARBLE_COMPONENT(Drag7a)

}  // namespace marble
