// Drag90ab: a steak for dinner, in the cook's order: the pan on the stove, the butter in the pan,
// the meat (which starts to sizzle and smoke), then the pepper.
#include "levels/vocabulary.h"

namespace marble {

class Drag90ab : public LevelPiece<Drag90ab> {
  Ref<GameObject> objOn, smoke;
  bool isPan = false, isBo = false, isMeat = false, isTieu = false;

 public:
  MARBLE_FIELDS(objOn, smoke, isPan, isBo, isMeat, isTieu)
  Script script() const {
    return {.roles = {{isPan, anyTime, {hint(1, CheckHint_4)}},
                      {isBo, atCount(1), {hint(2, CheckHint_4)}},
                      {isMeat, atCount(2), {hint(3, CheckHint_4), show(smoke)}},
                      {isTieu, atCount(3), {hint(4, CheckHint_4)}}},
            .roleless = staysPut,
            .goal = {4, {winNow}},
            .arrival = {roleActions, show(objOn), goalTest, hideSelf}};
  }
};

MARBLE_LEVEL(Drag90ab)

}  // namespace marble
