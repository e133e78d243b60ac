// Drag777: the girl's wet shirt, the last piece of the drying-rack level. It cannot be touched
// until the rack is built; picked up, she has taken it off (and it shows in the finger); slid
// home, she wears it again. Hung on the rack, Drag79a's closing animation ends the level.
#include "levels/catalogue/drag79.h"

namespace marble {

class Drag777 : public LevelPiece<Drag777> {
 public:
  static void ReflectFields(Reflector<Drag777>& r) { r.field("Girl", &Drag777::Girl).field("controll", &Drag777::controll); }

  void DescribeNeeds(LevelNeeds& needs) const override {
    LevelPiece::DescribeNeeds(needs);
    needs.Reference("controll", controll);
    needs.HintSteps(hintManager, 4);
    needs.Slot(Girl, "TurnOf-ao1");
    needs.Slot(Girl, "TurnOf-ao2");
    needs.Attachment(Girl, "TurnOf-ao1", "shirt_a");
    needs.Attachment(Girl, "TurnOf-ao2", "shirt_b");
    needs.Attachment(Girl, "TurnOn-shirt", "TurnOn-shirt");
  }

 protected:
  void SetUp() override { sprite->set_enabled(false); }
  bool TouchOpen() const override { return Drag79a::count == Drag79a::kRackBuilt; }
  void Pressed() override {
    sprite->set_enabled(true);
    OffCoat();
  }
  // Hanging the shirt adds to no count.
  bool Counts() const override { return false; }
  void ArrivedHome() override {
    sprite->set_enabled(false);
    OnCoat();
  }
  void RoleArrival() override {
    Step(4, &HintManager::CheckHint_4);
    Girl->SetAttachment("TurnOn-shirt", "TurnOn-shirt");
    controll->CheckAnim_Complete();
  }

 private:
  void OffCoat() {
    Girl->ClearSlot("TurnOf-ao2");
    Girl->ClearSlot("TurnOf-ao1");
  }
  void OnCoat() {
    Girl->SetAttachment("TurnOf-ao1", "shirt_a");
    Girl->SetAttachment("TurnOf-ao2", "shirt_b");
  }

  Ref<SkeletonAnimation> Girl;
  Ref<Drag79a> controll;
};

MARBLE_LEVEL(Drag777)

}  // namespace marble
