// Drag18a: a kitten stuck up a tree, and four things to help it down; only the trampoline does.
// The others slide back wherever they are let go. The kitten jumps once, bounces and is safe.
#include <string>
#include <vector>

#include "levels/vocabulary.h"

namespace marble {

class Drag18a : public LevelPiece<Drag18a> {
 public:
  static void Reflect(Reflector<Drag18a>& r) {
    ReflectPiece(r);
    r.field("anim1", &Drag18a::anim1)
        .field("name1", &Drag18a::name1)
        .field("name2", &Drag18a::name2)
        .field("name3", &Drag18a::name3)
        .field("isTrampoline", &Drag18a::isTrampoline)
        .field("isBack", &Drag18a::isBack)
        .field("old", &Drag18a::old);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 1);
    needs.Animation(anim1, "name1", name1);
    needs.Slot(anim1, kFrameSlot);
    needs.Slot(anim1, kMatSlot);
    if (!isTrampoline) return;
    needs.Animation(anim1, "name2", name2);
    needs.Animation(anim1, "name3", name3);
    needs.Attachment(anim1, kMatSlot, kMat);
    needs.Attachment(anim1, kFrameSlot, kFrameSlot);
    for (std::size_t i = 0; i < old.size(); ++i) needs.Reference("old[" + std::to_string(i) + "]", old[i]);
  }

  // What the win clears from the scene (the kitten's cry for help, the things that did not help).
  std::vector<Ref<GameObject>> old;

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    anim1->ClearSlot(kFrameSlot);
    anim1->ClearSlot(kMatSlot);
  }

  bool Accepts() override { return !isBack && WithinReach(); }

  void RoleArrival() override {
    if (!isTrampoline) return;
    Step(1, &HintManager::CheckHint_1);
    anim1->SetAttachment(kMatSlot, kMat);
    anim1->SetAttachment(kFrameSlot, kFrameSlot);
    CheckAnim_2_Complete();
  }

  // The jump is played once; the level is won when the kitten has landed.
  void CheckAnim_2_Complete() {
    anim1->PlayAnimation(1, name2, false).SetCompleteHandler([this] {
      LoadAnimName(*anim1, name3);
      if (count != 1) return;
      for (const Ref<GameObject>& object : old) object->SetActive(false);
      WinNow();
    });
  }

 private:
  static constexpr const char* kFrameSlot = "Layer 1";
  static constexpr const char* kMatSlot = "TurnOn-dem";
  static constexpr const char* kMat = "thum_trampoline";
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isTrampoline = false, isBack = false;
};

MARBLE_COMPONENT(Drag18a)

}  // namespace marble
