// Drag102a: a nervous singer before his concert. The star jacket and the loudspeaker go on in
// either order; the microphone last, and the music notes fly.
#include "levels/vocabulary.h"

namespace marble {

class Drag102a : public LevelPiece<Drag102a> {
  Ref<GameObject> loa;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isAo = false, isMic = false, isLoa = false;

 public:
  MARBLE_FIELDS(loa, anim1, name1, name2, isAo, isMic, isLoa)
  Script script() const {
    return {.created = {reload(anim1, name1)},
            .roles = {{isAo, anyTime, {hint(1, CheckHint), play(anim1, name2)}},
                      {isLoa, anyTime, {hint(2, CheckHint), show(loa)}},
                      {isMic, atCount(2), {hint(3, CheckHint), attach(anim1, "micro_TURNON")}}},
            .roleless = staysPut,
            .goal = {3,
                     {attach(anim1, "not_nhac_5", "not_nhac_3"), attach(anim1, "not_nhac_4", "not_nhac_2"),
                      attach(anim1, "not_nhac_1"), winNow}}};
  }
};

MARBLE_LEVEL(Drag102a)

}  // namespace marble
