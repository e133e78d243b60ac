// Drag5a: the bottle first, then the candy dropped into it. Only the bottle counts; the candy
// sets off the fizz, and the fountain that follows wins.
#include "levels/vocabulary.h"

namespace marble {

class Drag5a : public LevelPiece<Drag5a> {
 public:
  static void Reflect(Reflector<Drag5a>& r) {
    ReflectPiece(r);
    r.field("anim1", &Drag5a::anim1)
        .field("name1", &Drag5a::name1)
        .field("name2", &Drag5a::name2)
        .field("name3", &Drag5a::name3)
        .field("isCoca", &Drag5a::isCoca)
        .field("isMentos", &Drag5a::isMentos)
        .method("WaitAnim", &Drag5a::WaitAnim);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 2);
    needs.Animation(anim1, "name1", name1);
    if (isMentos) {
      needs.Animation(anim1, "name2", name2);
      needs.Animation(anim1, "name3", name3);
    }
    for (const char* slot : {kCola, kShadow, kCap}) needs.Slot(anim1, slot);
    if (isCoca) {
      needs.Attachment(anim1, kCola, kColaOn);
      needs.Attachment(anim1, kShadow, kShadow);
      needs.Attachment(anim1, kCap, kCap);
    }
  }

  // The fizz has built up: the fountain, and the win.
  void WaitAnim() {
    LoadAnimName(*anim1, name3);
    WinNow();
  }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    for (const char* slot : {kCola, kShadow, kCap}) anim1->ClearSlot(slot);
  }

  // The candy needs the bottle to be let go on its place first.
  bool Accepts() override { return InTurn(isMentos, 1) && WithinReach(); }
  bool Counts() const override { return !isMentos; }

  void RoleArrival() override {
    if (isCoca) {
      Step(1, &HintManager::CheckHint_2);
      anim1->SetAttachment(kCola, kColaOn);
      anim1->SetAttachment(kShadow, kShadow);
      anim1->SetAttachment(kCap, kCap);
    } else if (isMentos && count == 1) {
      Step(2, &HintManager::CheckHint_2);
      LoadAnimName(*anim1, name2);
      Invoke("WaitAnim", kFizzSeconds);
    }
  }

 private:
  static constexpr const char* kCola = "TurnOn-cola";
  static constexpr const char* kColaOn = "cola";
  static constexpr const char* kShadow = "coca_shadow";
  static constexpr const char* kCap = "napcola";
  static constexpr double kFizzSeconds = 1.8;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isCoca = false, isMentos = false;
};

MARBLE_COMPONENT(Drag5a)

}  // namespace marble
