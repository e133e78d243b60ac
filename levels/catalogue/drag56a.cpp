// Drag56a: a family on a scorching day, each wishing for a cold treat: the ice cream to the kid,
// the smoothie to Mum, the cold beer to Dad, in any order. With all three served the level is won.
#include "levels/vocabulary.h"

namespace marble {

class Drag56a : public LevelPiece<Drag56a> {
  Ref<SkeletonAnimation> Kid, Dad, Mom;
  std::string kid_1, kid_2, dad_1, dad_2, mom_1, mom_2;
  bool isCream = false, isSmooth = false, isBeer = false;

 public:
  MARBLE_FIELDS(Kid, Dad, Mom, kid_1, kid_2, dad_1, dad_2, mom_1, mom_2, isCream, isSmooth, isBeer)
  Script script() const {
    return {.created = {reload(Kid, kid_1), reload(Dad, dad_1), reload(Mom, mom_1)},
            .roles = {{isCream, anyTime, {hint(1, CheckHint), play(Kid, kid_2)}},
                      {isSmooth, anyTime, {hint(2, CheckHint), play(Mom, mom_2)}},
                      {isBeer, anyTime, {hint(3, CheckHint), play(Dad, dad_2)}}},
            .goal = {3, {winNow}}};
  }
};

MARBLE_LEVEL(Drag56a)

}  // namespace marble
