// Drag38a: at the hair salon a girl wants curls for her party, in order: the rollers go in, then
// the dryer hood comes down over them; 0.8 s under it and she has her curls, which wins.
#include "levels/vocabulary.h"

namespace marble {

class Drag38a : public LevelPiece<Drag38a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isLoToc = false, isMayToc = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, isLoToc, isMayToc)
  MARBLE_ROUTINES(WaitAnim)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-mayuongtoc2", "TurnOn-mayuontoc", "hair_3", "TurnOn-toc")},
            .roles = {{isLoToc, anyTime, {hint(1, CheckHint_2), attach(anim1, "TurnOn-toc")}},
                      {isMayToc, atCount(1), {hint(2, CheckHint_2), attach(anim1, "TurnOn-mayuontoc"), attach(anim1, "TurnOn-mayuongtoc2")}}},
            .goal = {2, {call("WaitAnim", 0.8)}},
            .routines = {{"WaitAnim", {play(anim1, name2), attach(anim1, "hair_3"), winNow}}}};
  }
};

MARBLE_LEVEL(Drag38a)

}  // namespace marble
