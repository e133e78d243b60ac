#pragma once
// The crying baby: Drag100ab's dummy and teddy go to the baby; then the cradle (Drag100ab1),
// rocked, sends the baby to sleep through Drag100ab's Win.
#include "levels/drag_trigger.h"
#include "levels/vocabulary.h"

namespace marble {

class Drag100ab : public LevelPiece<Drag100ab> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isTiGia = false, isGau = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, isTiGia, isGau)
  Script script() const;
  void DescribeNeeds(LevelNeeds& needs) const override;
  // The baby falls asleep and the level is won.
  void Win();
};

class Drag100ab1 : public CountedPiece<Drag100ab1, DragTrigger> {
 public:
  static void Reflect(Reflector<Drag100ab1>& r) {
    ReflectTrigger(r);
    r.field("dag", &Drag100ab1::dag).field("anim", &Drag100ab1::anim);
  }
  void DescribeNeeds(LevelNeeds& needs) const override;

 protected:
  bool TouchOpen() const override { return Drag100ab::count == 2; }
  void Fired() override;

 private:
  Ref<Drag100ab> dag;
  Ref<Animator> anim;
};

}  // namespace marble
