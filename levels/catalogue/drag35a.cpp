// Drag35a: an overgrown, thirsty hedge in the front garden, in order: the hose waters it until it
// is green again, then the trimmer clips it into a rabbit, which wins.
#include "levels/vocabulary.h"

namespace marble {

class Drag35a : public LevelPiece<Drag35a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3, name4, name5;
  bool isHose = false, isTrimmer = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, name4, name5, isHose, isTrimmer)
  Script script() const {
    return {.created = {reload(anim1, name1)},
            .roles = {{isHose, anyTime, {hint(1, CheckHint_2), onceThenLooped(anim1, name2, name3)}},
                      {isTrimmer, atCount(1), {hint(2, CheckHint_2), onceThenLooped(anim1, name4, name5)}}},
            .goal = {2, {winNow}}};
  }
};

MARBLE_LEVEL(Drag35a)

}  // namespace marble
