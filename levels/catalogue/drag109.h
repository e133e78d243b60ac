#pragma once
// The balloon level: Drag109a's pieces get the boy ready, and the pump they bring (Drag109ab) is
// dragged to blow the balloon up, which starts Drag109a's closing.
#include "levels/drag_trigger.h"
#include "levels/vocabulary.h"

namespace marble {

class Drag109a : public LevelPiece<Drag109a> {
  Ref<GameObject> bomAnim;
  Ref<SkeletonAnimation> anim1;
  std::string idle1, idle2, idle3, win;
  bool isWhey = false, isBom = false, isBongBay = false;

 public:
  MARBLE_FIELDS(bomAnim, anim1, idle1, idle2, idle3, win, isWhey, isBom, isBongBay)
  MARBLE_ROUTINES(CheckAnim_2_Complete)
  Script script() const {
    return {.created = {reload(anim1, idle1)},
            .roles = {{isWhey, anyTime, {hint(1, CheckHint_4), reload(anim1, idle2)}},
                      {isBongBay, atCount(1), {hint(2, CheckHint_4)}},
                      {isBom, atCount(2), {hint(3, CheckHint_4), show(bomAnim)}}},
            .routines = {{"CheckAnim_2_Complete", {once(anim1, idle3, {play(anim1, win), winNow})}}},
            .hintsElsewhere = {4}};  // the pump's
  }
};

// The pump: still until the finger drags its handle, then it pumps for 3 s and is put away.
class Drag109ab : public CountedPiece<Drag109ab, DragTrigger> {
 public:
  Ref<Drag109a> controller;

  static void Reflect(Reflector<Drag109ab>& r);
  void DescribeNeeds(LevelNeeds& needs) const override;
  void WaitBom();

 protected:
  void Fired() override;

 private:
  Ref<SkeletonAnimation> anim1;
};

}  // namespace marble
