// Drag6a: a young streamer gets his headphones, his microphone and his game controller, in any
// order; with all three he goes on air.
#include "levels/vocabulary.h"

namespace marble {

class Drag6a : public LevelPiece<Drag6a> {
 public:
  static void Reflect(Reflector<Drag6a>& r) {
    ReflectPiece(r);
    r.field("anim1", &Drag6a::anim1)
        .field("name1", &Drag6a::name1)
        .field("name2", &Drag6a::name2)
        .field("isGame", &Drag6a::isGame)
        .field("isMic", &Drag6a::isMic)
        .field("isHeadPhone", &Drag6a::isHeadPhone);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    if (isGame) needs.Attachment(anim1, kPadSlot, kPadSlot);
    if (isHeadPhone) {
      needs.Attachment(anim1, kBandSlot, kBandSlot);
      needs.Attachment(anim1, kCupsSlot, kCupsSlot);
    }
    if (isMic) needs.Attachment(anim1, kMicSlot, kMic);
  }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    for (const char* slot : {kMicSlot, kBandSlot, kCupsSlot, kPadSlot}) anim1->ClearSlot(slot);
  }

  void RoleArrival() override {
    if (isGame) {
      Step(3, &HintManager::CheckHint);
      anim1->SetAttachment(kPadSlot, kPadSlot);
    } else if (isHeadPhone) {
      Step(1, &HintManager::CheckHint);
      anim1->SetAttachment(kBandSlot, kBandSlot);
      anim1->SetAttachment(kCupsSlot, kCupsSlot);
    } else if (isMic) {
      Step(2, &HintManager::CheckHint);
      anim1->SetAttachment(kMicSlot, kMic);
    }
  }

  void Goal() override {
    if (count != 3) return;
    LoadAnimName(*anim1, name2);
    WinNow();
  }

 private:
  static constexpr const char* kMicSlot = "TurnOn-mic";
  static constexpr const char* kMic = "mic";
  static constexpr const char* kBandSlot = "TurnOn-headphone_1";
  static constexpr const char* kCupsSlot = "TurnOn-headphone_2";
  static constexpr const char* kPadSlot = "TurnOn-taycam";
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isGame = false, isMic = false, isHeadPhone = false;
};

MARBLE_COMPONENT(Drag6a)

}  // namespace marble
