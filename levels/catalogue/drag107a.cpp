// Drag107a: a puppy's kennel leaks in the rain. The plank goes over the hole first, then the nail,
// then the hammer; the hammer drives the nail home, the puppy checks its dry roof and wags, the
// rain clears, and the level is won 3 s after the hammer lands.
#include "levels/vocabulary.h"

namespace marble {

class Drag107a : public LevelPiece<Drag107a> {
  Ref<Animator> anim;
  Ref<SkeletonAnimation> anim1;
  std::string idle1, idle2, idle3, win;
  bool isBua = false, isGo = false, isDinh = false;

 public:
  MARBLE_FIELDS(anim, anim1, idle1, idle2, idle3, win, isBua, isGo, isDinh)
  Script script() const {
    // The closing: hammering, then a look round, then the happy loop with the sky clearing.
    Acts closing = {once(anim1, idle2, {once(anim1, idle3, {play(anim1, win), enable(anim)})})};
    Acts hammer = {hint(3, CheckHint)};
    hammer.insert(hammer.end(), closing.begin(), closing.end());
    hammer.push_back(waitWin(3));
    return {.created = {reload(anim1, idle1)},
            .roles = {{isGo, anyTime, {hint(1, CheckHint), attach(anim1, "wood", "wood_TURNON")}},
                      {isDinh, atCount(1), {hint(2, CheckHint), attach(anim1, "nail_TURN", "nail_TURNON")}},
                      {isBua, atCount(2), hammer}}};
  }
};

MARBLE_LEVEL(Drag107a)

}  // namespace marble
