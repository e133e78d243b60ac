#pragma once
// The packing level: Drag80a's pieces go into the suitcase, whose latch (Drag80cd) is dragged
// to spring it open.
#include "levels/drag_trigger.h"
#include "levels/vocabulary.h"

namespace marble {

class Drag80a : public LevelPiece<Drag80a> {
  Ref<GameObject> objTayCam, Tick, Money;
  Ref<SkeletonAnimation> anim1;
  std::string idle, idle_close, open, win;
  bool isTayCam = false, isDoc = false, isMoney = false, isTick = false;

 public:
  MARBLE_FIELDS(objTayCam, Tick, Money, anim1, idle, idle_close, open, win, isTayCam, isDoc, isMoney, isTick)
  MARBLE_ROUTINES(CheckAnim_TayCam)
  Script script() const {
    return {.created = {reload(anim1, idle_close), clear(anim1, "TurnOn-V", "TurnOn-doc")},
            .roles = {{isTayCam, anyTime, {hint(1, CheckHint_4), show(objTayCam)}},
                      {isDoc, atCount(1), {hint(3, CheckHint_4), attach(anim1, "TurnOn-doc"), show(Tick)}},
                      // The pen appears with the passport: its first frame keeps the count.
                      Role{isTick, atCount(2), {hint(4, CheckHint_4), attach(anim1, "TurnOn-V")}}.shownLate(),
                      {isMoney, never}},
            .goal = {3, {hide(Money), play(anim1, win), winNow}},
            .routines = {{"CheckAnim_TayCam", {onceThenLooped(anim1, open, idle)}}},
            .hintsElsewhere = {2}};  // the latch's
  }
};

class Drag80cd : public CountedPiece<Drag80cd, DragTrigger> {
 public:
  static void Reflect(Reflector<Drag80cd>& r) { ReflectTrigger(r); r.field("drag", &Drag80cd::drag); }
  void DescribeNeeds(LevelNeeds& needs) const override;

 protected:
  void Fired() override;

 private:
  Ref<Drag80a> drag;
};

}  // namespace marble
