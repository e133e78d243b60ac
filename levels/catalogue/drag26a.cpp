// Drag26a: four pieces on one skeleton: three in any order, then the fourth (isHanhTay) last. The
// last one is shown only partway through the level, so its first frame must leave the count alone.
#include "levels/drag_piece.h"

namespace marble {

class Drag26a : public LevelPiece<Drag26a> {
 public:
  static void Reflect(Reflector<Drag26a>& r) {
    ReflectPiece(r);
    r.field("objBag", &Drag26a::objBag)
        .field("anim1", &Drag26a::anim1)
        .field("name1", &Drag26a::name1)
        .field("name2", &Drag26a::name2)
        .field("name3", &Drag26a::name3)
        .field("isBag", &Drag26a::isBag)
        .field("isBoard", &Drag26a::isBoard)
        .field("isKinfe", &Drag26a::isKinfe)
        .field("isHanhTay", &Drag26a::isHanhTay);
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 4);
    needs.Reference("objBag", objBag);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    needs.Animation(anim1, "name3", name3);
    for (const char* slot : kCleared) needs.Slot(anim1, slot);
    needs.Attachment(anim1, "TurnOn-thot", "TurnOn-thot");
    needs.Attachment(anim1, "TurnOn-knife", "TurnOn-knife");
  }

 protected:
  void Start() override {
    if (!isHanhTay) return DragPiece::Start();
    _initPos = obj->transform().position();
    isDrag = true;
  }
  void SetUp() override {
    LoadAnim(*anim1, name1);
    for (const char* slot : kCleared) anim1->ClearSlot(slot);
  }
  bool Accepts() override { return InTurn(isHanhTay, 3) && WithinReach(); }
  void RoleArrival() override {
    if (isBag) { objBag->SetActive(true); Step(2, &HintManager::CheckHint_4); }
    if (isBoard) { anim1->SetAttachment("TurnOn-thot", "TurnOn-thot"); Step(1, &HintManager::CheckHint_4); }
    if (isKinfe) { anim1->SetAttachment("TurnOn-knife", "TurnOn-knife"); Step(3, &HintManager::CheckHint_4); }
    if (isHanhTay) Step(4, &HintManager::CheckHint_4);
  }
  void Goal() override {
    if (count != 4) return;
    anim1->PlayAnimation(1, name2, false).SetCompleteHandler([anim = anim1, next = name3] {
      if (anim) LoadAnimName(*anim, next);
    });
    Invoke("WaitWin", 2.5);
  }

 private:
  static constexpr const char* kCleared[] = {"TurnOn-knife", "TurnOn-bag_1", "TurnOn-bag_2",
                                             "TurnOff-onion", "TurnOn-orange", "TurnOn-thot"};
  Ref<GameObject> objBag;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isBag = false, isBoard = false, isKinfe = false, isHanhTay = false;
};

MARBLE_COMPONENT(Drag26a)

}  // namespace marble
