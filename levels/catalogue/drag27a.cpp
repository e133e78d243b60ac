// Drag27a: lunch at the zoo. The meat, the bamboo and the carrot go to their own animals, in any
// order, and stay in their paws; with all three fed, every animal munches.
#include "levels/drag_piece.h"

namespace marble {

class Drag27a : public LevelPiece<Drag27a> {
 public:
  static void Reflect(Reflector<Drag27a>& r) {
    ReflectPiece(r);
    r.field("animPanda", &Drag27a::animPanda)
        .field("animTiger", &Drag27a::animTiger)
        .field("animRabbit", &Drag27a::animRabbit)
        .field("namePanda1", &Drag27a::namePanda1)
        .field("namePanda2", &Drag27a::namePanda2)
        .field("nameTiger1", &Drag27a::nameTiger1)
        .field("nameTiger2", &Drag27a::nameTiger2)
        .field("nameRabbit1", &Drag27a::nameRabbit1)
        .field("nameRabbit2", &Drag27a::nameRabbit2)
        .field("isPanda", &Drag27a::isPanda)
        .field("isTiger", &Drag27a::isTiger)
        .field("isRabbit", &Drag27a::isRabbit);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Animation(animPanda, "namePanda1", namePanda1);
    needs.Animation(animPanda, "namePanda2", namePanda2);
    needs.Animation(animTiger, "nameTiger1", nameTiger1);
    needs.Animation(animTiger, "nameTiger2", nameTiger2);
    needs.Animation(animRabbit, "nameRabbit1", nameRabbit1);
    needs.Animation(animRabbit, "nameRabbit2", nameRabbit2);
  }

 protected:
  void SetUp() override {
    if (isPanda) LoadAnim(*animPanda, namePanda1);
    if (isTiger) LoadAnim(*animTiger, nameTiger1);
    if (isRabbit) LoadAnim(*animRabbit, nameRabbit1);
  }

  void RoleArrival() override {
    if (isTiger) Step(1, &HintManager::CheckHint);
    if (isPanda) Step(2, &HintManager::CheckHint);
    if (isRabbit) Step(3, &HintManager::CheckHint);
  }

  void Goal() override {
    if (count != 3) return;
    LoadAnimName(*animPanda, namePanda2);
    LoadAnimName(*animTiger, nameTiger2);
    LoadAnimName(*animRabbit, nameRabbit2);
    WinNow();
  }

  // The food stays where it was given.
  bool HidesOnArrival() const override { return false; }

 private:
  Ref<SkeletonAnimation> animPanda, animTiger, animRabbit;
  std::string namePanda1, namePanda2, nameTiger1, nameTiger2, nameRabbit1, nameRabbit2;
  bool isPanda = false, isTiger = false, isRabbit = false;
};

MARBLE_COMPONENT(Drag27a)

}  // namespace marble
