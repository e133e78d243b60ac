// Drag22a: a runner over the finish line is overheating. The icy water and the towel, in either
// order, each bring the thermometer down a picture; the arrival that finds both counted brings it
// all the way, so two quick releases still end on the last picture.
#include "levels/vocabulary.h"

namespace marble {

class Drag22a : public LevelPiece<Drag22a> {
  Ref<GameObject> pic1, pic2, pic3;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isGlass = false, isTowed = false;

 public:
  MARBLE_FIELDS(pic1, pic2, pic3, anim1, name1, name2, name3, isGlass, isTowed)
  Script script() const {
    return {.created = {reload(anim1, name1)},
            .roles = {{isGlass, anyTime,
                       {play(anim1, name2), hint(2, CheckHint_2), hide(pic1), show(pic2),
                        whenCount(2, {play(anim1, name2), hint(2, CheckHint_2), hide(pic2), show(pic3)})}},
                      {isTowed, anyTime,
                       {hint(1, CheckHint_2), hide(pic1), show(pic2),
                        whenCount(2, {hint(1, CheckHint_2), hide(pic2), show(pic3)})}}},
            .goal = {2, {play(anim1, name3), winNow}}};
  }
};

MARBLE_LEVEL(Drag22a)

}  // namespace marble
