// Drag74a: Panda's hundredth birthday, in order. The bamboo in front of his nose is pulled away,
// in any direction and wherever it is let go; he wishes for a balloon, gets it, and the cake comes;
// the "100" candles on it light up and he cheers. The candles' step clears the balloon's hint
// step again, so the third step stays open to the end.
#include "levels/vocabulary.h"

namespace marble {

class Drag74a : public LevelPiece<Drag74a> {
  Ref<GameObject> o_102, o_101, o_100, o_0, o_100_On;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isBongBay = false, isCayTruc = false, is100 = false;

 public:
  MARBLE_FIELDS(o_102, o_101, o_100, o_0, o_100_On, anim1, name1, name2, name3, isBongBay, isCayTruc, is100)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOf-bamboo", "TurnOn-balloon")},
            .roles = {{isCayTruc, anyTime, {hint(1, CheckHint), play(anim1, name2), hide(o_102), show(o_101)}},
                      {isBongBay, atCount(1),
                       {hint(2, CheckHint), attach(anim1, "TurnOn-balloon"), hide(o_101), show(o_100), show(o_0)}},
                      // The candles come with the cake: their first frame is in the middle of the level.
                      Role{is100, atCount(2), {hint(2, CheckHint), show(o_100_On)}}.shownLate()},
            .goal = {3, {play(anim1, name3), winNow}}};
  }

 protected:
  // The bamboo has no target: pulled farther than `dis` from where it stood, it counts where it
  // is let go.
  Release Decide() override {
    if (!isCayTruc) return LevelPiece::Decide();
    return Distance(transform().position(), _initPos) > dis ? Release::AcceptInPlace : Release::SendBack;
  }
};

MARBLE_LEVEL(Drag74a)

}  // namespace marble
