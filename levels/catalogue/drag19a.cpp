// Drag19a: a home for Mama Duck's family, in order: the nest, then the duck, who cheers up in it,
// then her eggs, which hatch. What an arrival changes waits for the count it expects, so a piece
// let go while the one before it is still on its way skips the earlier one's change.
#include <span>

#include "levels/vocabulary.h"

namespace marble {

class Drag19a : public LevelPiece<Drag19a> {
 public:
  static void Reflect(Reflector<Drag19a>& r) {
    ReflectPiece(r);
    r.field("anim1", &Drag19a::anim1)
        .field("name1", &Drag19a::name1)
        .field("name2", &Drag19a::name2)
        .field("name3", &Drag19a::name3)
        .field("isVit", &Drag19a::isVit)
        .field("isO_Vit", &Drag19a::isO_Vit)
        .field("isTrung", &Drag19a::isTrung)
        .method("WaitAnim", &Drag19a::WaitAnim);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    needs.Animation(anim1, "name3", name3);
    for (const char* slot : kClearedAtStart) needs.Slot(anim1, slot);
    const auto attachments = [&](std::span<const Attach> attaches) {
      for (const Attach& d : attaches) needs.Attachment(anim1, d.slot, d.attachment);
    };
    if (isO_Vit) attachments(kNest);
    if (isVit) attachments(kDuck);
    if (isTrung) attachments(kEggs);
  }

  // The eggs hatch.
  void WaitAnim() {
    LoadAnimName(*anim1, name3);
    if (count == 3) WinNow();
  }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    for (const char* slot : kClearedAtStart) anim1->ClearSlot(slot);
  }

  bool Accepts() override { return InTurn(isVit, 1) && InTurn(isTrung, 2) && WithinReach(); }

  void RoleArrival() override {
    if (isO_Vit) {
      Step(1, &HintManager::CheckHint);
      Put(kNest);
    } else if (isVit && count == 2) {
      Step(2, &HintManager::CheckHint);
      Put(kDuck);
    } else if (isTrung && count == 3) {
      Step(3, &HintManager::CheckHint);
      Put(kEggs);
      LoadAnimName(*anim1, name2);
      Invoke("WaitAnim", 1);
    }
  }

 private:
  struct Attach {
    const char* slot;
    const char* attachment;
  };
  static constexpr const char* kClearedAtStart[] = {"TurnOn-egg2", "TurnOn-egg1",      "wing", "mouth_sad", "lm",
                                                   "Ellipse 1 copy 3", "Ellipse 1 copy 2", "head", "body", "TurnOn-oga"};
  static constexpr Attach kNest[] = {{"TurnOn-oga", "lv19/TurnOn-oga"}};
  // The duck in her nest, smiling now.
  static constexpr Attach kDuck[] = {{"wing", "lv19/wing"},
                                    {"mouth_sad", "lv19/mouth_happy"},
                                    {"Ellipse 1 copy 3", "lv19/Ellipse 1 copy 3"},
                                    {"Ellipse 1 copy 2", "lv19/Ellipse 1 copy 2"},
                                    {"lm", "lv19/lm"},
                                    {"head", "lv19/head"},
                                    {"body", "lv19/body"}};
  static constexpr Attach kEggs[] = {{"TurnOn-egg1", "lv19/TurnOn-egg1"}, {"TurnOn-egg2", "lv19/TurnOn-egg2"}};

  void Put(std::span<const Attach> attaches) {
    for (const Attach& d : attaches) anim1->SetAttachment(d.slot, d.attachment);
  }

  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isVit = false, isO_Vit = false, isTrung = false;
};

MARBLE_COMPONENT(Drag19a)

}  // namespace marble
