// Drag15a: Grandma gets ready for her photo: her glasses and a ribbon for her hair, in any order.
#include "levels/vocabulary.h"

namespace marble {

class Drag15a : public LevelPiece<Drag15a> {
 public:
  static void Reflect(Reflector<Drag15a>& r) {
    ReflectPiece(r);
    r.field("anim1", &Drag15a::anim1)
        .field("name1", &Drag15a::name1)
        .field("name2", &Drag15a::name2)
        .field("isGlass", &Drag15a::isGlass)
        .field("isRibbon", &Drag15a::isRibbon);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 2);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    needs.Slot(anim1, kGlassesSlot);
    needs.Slot(anim1, kHairSlot);
    if (isGlass) needs.Attachment(anim1, kGlassesSlot, kGlassesSlot);
    if (isRibbon) needs.Attachment(anim1, kHairSlot, kNewHair);
  }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    anim1->ClearSlot(kGlassesSlot);
    anim1->ClearSlot(kHairSlot);
  }

  void RoleArrival() override {
    if (isGlass) {
      Step(1, &HintManager::CheckHint_2);
      anim1->SetAttachment(kGlassesSlot, kGlassesSlot);
    } else if (isRibbon) {
      Step(2, &HintManager::CheckHint_2);
      anim1->SetAttachment(kHairSlot, kNewHair);
    }
  }

  void Goal() override {
    if (count != 2) return;
    LoadAnimName(*anim1, name2);
    WinNow();
  }

 private:
  static constexpr const char* kGlassesSlot = "TurnOn-Grass";
  static constexpr const char* kHairSlot = "TurnOn-hair";
  static constexpr const char* kNewHair = "hair_new";
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isGlass = false, isRibbon = false;
};

MARBLE_COMPONENT(Drag15a)

}  // namespace marble
