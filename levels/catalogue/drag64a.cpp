// Drag64a: a sleepy boy's morning at the sink, in order: the toothbrush (he brushes), the cup of
// water (he rinses), the towel (he washes his face and beams). The win comes 2.5 s later.
#include "levels/vocabulary.h"

namespace marble {

class Drag64a : public LevelPiece<Drag64a> {
  Ref<SkeletonAnimation> anim1;
  std::string idle, danhRang, danhRang_idle, xucMieng, xucMieng_idle, ruaMat, win;
  bool isToot = false, isWater = false, isKhanMat = false;

 public:
  MARBLE_FIELDS(anim1, idle, danhRang, danhRang_idle, xucMieng, xucMieng_idle, ruaMat, win, isToot, isWater, isKhanMat)
  Script script() const {
    return {.created = {reload(anim1, idle), clear(anim1, "TurnOn-toothbrush", "thum_cup")},
            .roles = {{isToot, anyTime,
                       {hint(1, CheckHint), attach(anim1, "TurnOn-toothbrush"), onceThenLooped(anim1, danhRang, danhRang_idle)}},
                      {isWater, atCount(1),
                       {hint(2, CheckHint), attach(anim1, "thum_cup"), onceThenLooped(anim1, xucMieng, xucMieng_idle)}},
                      {isKhanMat, atCount(2), {hint(3, CheckHint), onceThenLooped(anim1, ruaMat, win)}}},
            .goal = {3, {waitWin(2.5)}}};
  }
};

MARBLE_LEVEL(Drag64a)

}  // namespace marble
