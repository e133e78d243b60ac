#pragma once
// The robot level: Drag95ab's pieces rebuild the robot; the cabinet's door (Drag95_Door) frees
// the battery, the one piece locked by `isPin2`, when its clip ends.
#include "levels/drag_trigger.h"
#include "levels/vocabulary.h"

namespace marble {

class Drag95ab : public LevelPiece<Drag95ab> {
  Ref<SkeletonAnimation> anim1;
  std::string idle, win1, win2;
  bool isHead = false, isHand = false, isNap = false, isPin = false;

 public:
  bool isPin2 = false;  // locked until the cabinet door has opened; set in the data

  MARBLE_FIELDS(anim1, idle, win1, win2, isHead, isHand, isNap, isPin, isPin2)
  Script script() const {
    return {.created = {reload(anim1, idle), clear(anim1, "hand_L", "arm1_L", "hand_R", "arm1_R", "head_L", "head_R", "neck_1",
                                                  "neck_2", "neck_3", "wire")},
            .roles = {{isHead, anyTime,
                       {hint(1, CheckHint_4), attach(anim1, "head_R"), attach(anim1, "head_L"), attach(anim1, "neck_1"),
                        attach(anim1, "neck_2"), attach(anim1, "neck_3"), attach(anim1, "wire")}},
                      {isHand, anyTime,
                       {hint(2, CheckHint_4), attach(anim1, "hand_L"), attach(anim1, "hand_R"), attach(anim1, "arm1_L"),
                        attach(anim1, "arm1_R")}},
                      {isPin, anyTime,
                       {hint(4, CheckHint_4), attach(anim1, "thum_battery 1"),
                        attach(anim1, "thum_battery 2", "thum_battery 1")}},
                      // CheckAnim_2_Complete: the lid hides the battery, and the dance keeps it hidden.
                      {isNap, atCount(3),
                       {clear(anim1, "thum_battery 1", "thum_battery 2"),
                        once(anim1, win1, {play(anim1, win2), clear(anim1, "thum_battery 1", "thum_battery 2")}),
                        waitWin(2)}}},
            .roleless = staysPut,
            .hintsElsewhere = {3}};  // the cabinet door's
  }
  void DescribeNeeds(LevelNeeds& needs) const override;

 protected:
  bool TouchOpen() const override { return !isPin2; }
};

// The cabinet's door: a swipe on its handle plays its clip, and the clip's last event calls
// EndAnim, which frees the battery `dg`.
class Drag95_Door : public CountedPiece<Drag95_Door, DragTrigger> {
 public:
  Ref<Animator> anim;
  Ref<Drag95ab> dg;

  static void Reflect(Reflector<Drag95_Door>& r) {
    ReflectTrigger(r);
    r.field("anim", &Drag95_Door::anim).field("dg", &Drag95_Door::dg).method("EndAnim", &Drag95_Door::EndAnim);
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    DragTrigger::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Reference("anim", anim);
    needs.Reference("dg", dg);
  }
  void EndAnim() { dg->isPin2 = false; }

  // Whether the swing of `anim` ends in a call of this door's EndAnim.
  bool SwingFreesItsPiece() const {
    if (!anim || !anim->clip) return false;
    for (const AnimationEvent& event : anim->clip->events)
      if (event.method == "EndAnim" && anim->EventComponent(event) == this) return true;
    return false;
  }

 protected:
  void Fired() override {
    Step(3, &HintManager::CheckHint_4);
    anim->set_enabled(true);
  }
};

}  // namespace marble
