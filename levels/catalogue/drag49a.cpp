// Drag49a: a birthday cake waiting for its three candles, in any order. Each candle lights up on
// the cake; with the third the party starts (balloons, banner, confetti) and the level is won.
#include "levels/vocabulary.h"

namespace marble {

class Drag49a : public LevelPiece<Drag49a> {
  Ref<GameObject> objActive, bgActive;
  bool is1 = false, is2 = false, is3 = false;

 public:
  MARBLE_FIELDS(objActive, bgActive, is1, is2, is3)
  Script script() const {
    return {.roles = {{is1, anyTime, {hint(1, CheckHint)}},  //
                      {is2, anyTime, {hint(2, CheckHint)}},
                      {is3, anyTime, {hint(3, CheckHint)}}},
            .goal = {3, {show(bgActive), winNow}},
            .arrival = {roleActions, goalTest, show(objActive), hideSelf}};
  }
};

MARBLE_LEVEL(Drag49a)

}  // namespace marble
