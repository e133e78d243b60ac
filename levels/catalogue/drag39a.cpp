// Drag39a: a crawling baby heads for danger. The key locks the cabinet of cleaning bottles and the
// baby gate closes off the stairs, in either order; then the baby sits down to play, and the level
// is won 2.5 s later.
#include "levels/vocabulary.h"

namespace marble {

class Drag39a : public LevelPiece<Drag39a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3, name4, name5;
  bool isKhoa = false, isRaoChan = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, name4, name5, isKhoa, isRaoChan)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-thanhchan")},
            .roles = {{isKhoa, anyTime, {hint(1, CheckHint_2), onceThenLooped(anim1, name2, name3)}},
                      {isRaoChan, anyTime, {hint(2, CheckHint_2), attach(anim1, "TurnOn-thanhchan")}}},
            .goal = {2, {onceThenLooped(anim1, name4, name5), waitWin(2.5)}}};
  }
};

MARBLE_LEVEL(Drag39a)

}  // namespace marble
