// Drag65a: Grandpa wants to watch the match. The remote goes to him and the plug into the wall
// socket, in any order; the aerial jack fits the TV only once the plug is really in (landed, not
// still on its way). With all three the screen lights up and he cheers.
#include "levels/vocabulary.h"

namespace marble {

class Drag65a : public LevelPiece<Drag65a> {
  Ref<GameObject> objActive, bgActive, bgOffActive;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isJack = false, isPower = false, isRemote = false;
  // Set by the plug's arrival; shared by every piece of the level, like the count.
  static inline bool isPutPower = false;

 public:
  MARBLE_FIELDS(objActive, bgActive, bgOffActive, anim1, name1, name2, isJack, isPower, isRemote)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-remote")},
            .roles = {{isPower, anyTime, {hint(2, CheckHint)}},
                      {isRemote, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-remote")}},
                      {isJack, anyTime, {hint(3, CheckHint)}}},
            .goal = {3, {show(bgActive), hide(bgOffActive), play(anim1, name2), winNow}},
            .arrival = {roleActions, goalTest, show(objActive), hideSelf}};
  }

 protected:
  void SetUp() override {
    isPutPower = false;
    LevelPiece::SetUp();
  }
  bool Accepts() override { return (!isJack || isPutPower) && LevelPiece::Accepts(); }
  void RoleArrival() override {
    LevelPiece::RoleArrival();
    if (isPower) isPutPower = true;
  }
};

MARBLE_LEVEL(Drag65a)

}  // namespace marble
