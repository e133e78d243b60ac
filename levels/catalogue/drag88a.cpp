// Drag88a: a traveller cannot sleep on the noisy night bus. The neck pillow and the headphones
// go on him in either order; with both he falls asleep and the loud street gives way to a quiet
// starry night.
#include "levels/vocabulary.h"

namespace marble {

class Drag88a : public LevelPiece<Drag88a> {
  Ref<GameObject> bgActive, bgOPffActive;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isGoiCo = false, isPhone = false;

 public:
  MARBLE_FIELDS(bgActive, bgOPffActive, anim1, name1, name2, isGoiCo, isPhone)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-goi", "TurnOn-headphone1", "TurnOn-headphone2")},
            .roles = {{isGoiCo, anyTime, {hint(2, CheckHint_2), attach(anim1, "TurnOn-goi")}},
                      {isPhone, anyTime,
                       {hint(1, CheckHint_2), attach(anim1, "TurnOn-headphone1"), attach(anim1, "TurnOn-headphone2")}}},
            .roleless = staysPut,
            .goal = {2, {play(anim1, name2), show(bgActive), hide(bgOPffActive), winNow}}};
  }
};

MARBLE_LEVEL(Drag88a)

}  // namespace marble
