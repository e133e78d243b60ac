#pragma once
// The sick-boy level: Drag81a mends the window and brings the thermometer; its reading, once
// shown, is tapped (Drag81b) to end the level through Drag81a's Win.
#include "levels/tap_piece.h"
#include "levels/vocabulary.h"

namespace marble {

class Drag81a : public LevelPiece<Drag81a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isNhietKe = false, isDoor = false;
  Ref<GameObject> objMometer;

 public:
  MARBLE_FIELDS(anim1, name1, name2, isNhietKe, isDoor, objMometer)
  MARBLE_ROUTINES(Win)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-glass")},
            .roles = {{isDoor, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-glass"), clear(anim1, "TurnOf-break")}},
                      {isNhietKe, atCount(1), {hint(2, CheckHint)}}},
            .goal = {2, {show(objMometer)}},  // the win waits for the tap on the reading
            .routines = {{"Win", {hint(3, CheckHint), play(anim1, name2), winNow}}}};
  }
};

// The thermometer's reading. It lies inside the reading's object, which shows only once the
// window is mended and the thermometer is in: its tap tests no count.
class Drag81b : public CountedPiece<Drag81b, TapPiece> {
 public:
  static void Reflect(Reflector<Drag81b>& r) {
    ReflectTap(r);
    r.field("rag81", &Drag81b::rag81).field("anim", &Drag81b::anim).field("isDrag", &LevelScript::isDrag)
        .method("WinGame", &Drag81b::WinGame);
  }
  void DescribeNeeds(LevelNeeds& needs) const override;
  void WinGame();

 protected:
  bool HonoursInputBlock(Moment) const override { return false; }
  void Tapped() override;

 private:
  Ref<Drag81a> rag81;
  Ref<Animator> anim;
};

}  // namespace marble
