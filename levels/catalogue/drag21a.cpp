// Drag21a: three pieces, in any order, complete a race: the red start light, the road over the
// gap and the hoverboard under the racer. With all three the lights change, the racer is off,
// and a second later he plays his finish loop.
#include "levels/drag_piece.h"
#include "platform/animator.h"

namespace marble {

class Drag21a : public LevelPiece<Drag21a> {
 public:
  static void Reflect(Reflector<Drag21a>& r) {
    ReflectPiece(r);
    r.field("road", &Drag21a::road)
        .field("redLight", &Drag21a::redLight)
        .field("animTor", &Drag21a::animTor)
        .field("anim1", &Drag21a::anim1)
        .field("name1", &Drag21a::name1)
        .field("name1a", &Drag21a::name1a)
        .field("name2", &Drag21a::name2)
        .field("isRed", &Drag21a::isRed)
        .field("isRoad", &Drag21a::isRoad)
        .field("isHover", &Drag21a::isHover)
        .method("WaitAnim", &Drag21a::WaitAnim);
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Reference("road", road);
    needs.Reference("redLight", redLight);
    needs.Reference("animTor", animTor);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name1a", name1a);
    needs.Animation(anim1, "name2", name2);
    for (const char* slot : {"TurnOn-xe1", "TurnOn-xe2", "dress_1"}) needs.Attachment(anim1, slot, slot);
    needs.Slot(anim1, "shadow");
  }
  void WaitAnim() { LoadAnimName(*anim1, name1a); }

 protected:
  void SetUp() override {
    LoadAnim(*anim1, name1);
    anim1->ClearSlot("TurnOn-xe1");
    anim1->ClearSlot("TurnOn-xe2");
    anim1->SetAttachment("dress_1", "dress_1");
  }
  void RoleArrival() override {
    if (isRed) { Step(1, &HintManager::CheckHint); redLight->SetActive(true); }
    if (isRoad) { Step(2, &HintManager::CheckHint); road->SetActive(true); }
    if (isHover) {
      Step(3, &HintManager::CheckHint);
      anim1->SetAttachment("TurnOn-xe1", "TurnOn-xe1");
      anim1->SetAttachment("TurnOn-xe2", "TurnOn-xe2");
      anim1->ClearSlot("shadow");
    }
  }
  void Goal() override {
    if (count != 3) return;
    LoadAnimName(*anim1, name2);
    animTor->set_enabled(true);
    Invoke("WaitAnim", 1);
    WinNow();
  }

 private:
  Ref<GameObject> road, redLight;
  Ref<Animator> animTor;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name1a, name2;
  bool isRed = false, isRoad = false, isHover = false;
};

MARBLE_COMPONENT(Drag21a)

}  // namespace marble
