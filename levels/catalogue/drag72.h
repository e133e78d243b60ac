#pragma once
// The snowy-day level: Drag72ab's pieces (hat, gloves, scarf, and a sledge to push about) and
// the Drag72ccc tap on the boy's zip share one count; any three of the four keep him warm.
#include "levels/tap_piece.h"
#include "levels/vocabulary.h"

namespace marble {

class Drag72ab : public LevelPiece<Drag72ab> {
  Ref<SkeletonAnimation> anim1;
  std::string idle, win, win_loop;
  bool isKhan = false, isGangTay = false, isMu = false, isKeoAo = false;

 public:
  static constexpr std::int32_t kWarmEnough = 3;

  MARBLE_FIELDS(anim1, idle, win, win_loop, isKhan, isGangTay, isMu, isKeoAo)
  MARBLE_ROUTINES(CheckAnim_Win)
  Script script() const {
    return {.created = {reload(anim1, idle), clear(anim1, "TurnOn-hat", "TurnOn-khan", "TurnOn-gangtay", "TurnOn-gangtay2")},
            .roles = {{isMu, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-hat")}},
                      {isGangTay, anyTime,
                       {hint(2, CheckHint), attach(anim1, "TurnOn-gangtay"), attach(anim1, "TurnOn-gangtay2", "TurnOn-gangtay")}},
                      {isKhan, anyTime, {}}},
            .routines = {{"CheckAnim_Win", {onceThenLooped(anim1, win, win_loop)}}},
            .hintsElsewhere = {3}};  // the zip's tap
  }

 protected:
  // The sledge is only pushed about: its release does nothing, so it stays where it was let go.
  bool ReleaseOpen() const override { return !isKeoAo; }
  // The zip's tap counts too, and can take the count from 2 to 4 while a piece still glides, so
  // the goal is reaching three, not being exactly three; the win is taken once per level.
  void Goal() override {
    if (count >= kWarmEnough) WinNow();
  }
};

// The zip on the boy's coat: a tap zips it up (the closing animation), counts as one of the
// three and wins 0.8 s later if the count is there by then.
class Drag72ccc : public CountedPiece<Drag72ccc, TapPiece> {
 public:
  static void Reflect(Reflector<Drag72ccc>& r) {
    ReflectTap(r);
    r.field("control", &Drag72ccc::control).field("isDrag", &LevelScript::isDrag).method("Wait", &Drag72ccc::Wait);
  }
  void DescribeNeeds(LevelNeeds& needs) const override;
  void Wait();

 protected:
  void Tapped() override;

 private:
  Ref<Drag72ab> control;
};

}  // namespace marble
