// Drag75a: curry night. The pot and the fire go on the stove and the carrots to the rabbit, in any
// order; the rabbit chops them, the chopped carrots appear, and once the other three are done they
// go into the pot, last. The curry bubbles and the level is won.
#include "levels/vocabulary.h"

namespace marble {

class Drag75a : public LevelPiece<Drag75a> {
  Ref<GameObject> rau2;
  Ref<SkeletonAnimation> anim1, anim2;
  std::string name1, name2, name3, name4;
  bool isRau = false, isLigh0 = false, isPot = false, isRau2 = false;

 public:
  MARBLE_FIELDS(rau2, anim1, anim2, name1, name2, name3, name4, isRau, isLigh0, isPot, isRau2)
  Script script() const {
    return {.created = {reload(anim1, name1), reload(anim2, name3),
                        clear(anim1, "TurnOn-cari", "TurnOn-pot", "TurnOn-fire_pot", "TurnOn-fire1")},
            .roles = {{isRau, anyTime, {hint(1, CheckHint_4), once(anim2, name4, {play(anim2, name3), show(rau2)})}},
                      {isLigh0, anyTime, {hint(2, CheckHint_4), attach(anim1, "TurnOn-fire_pot"), attach(anim1, "TurnOn-fire1")}},
                      {isPot, anyTime, {hint(3, CheckHint_4), attach(anim1, "TurnOn-pot")}},
                      // Shown once the rabbit has chopped: its first frame keeps the count.
                      Role{isRau2, atCount(3), {hint(4, CheckHint_4)}}.shownLate()},
            .goal = {4, {play(anim1, name2), attach(anim1, "TurnOn-cari"), winNow}}};
  }
};

MARBLE_LEVEL(Drag75a)

}  // namespace marble
