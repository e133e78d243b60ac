// Drag103a: a birdhouse to build on the garden workbench, in order: the hammer nails the planks
// into a box, the saw cuts its door, the spray gun paints it; then the waiting bird moves in.
#include "levels/vocabulary.h"

namespace marble {

class Drag103a : public LevelPiece<Drag103a> {
  Ref<GameObject> objOff;
  Ref<SkeletonAnimation> anim1;
  std::string idle, bua, bua_idle, cua, cua_idle, win, xitnuoc;
  bool isBua = false, isCua = false, isVotXit = false;

 public:
  MARBLE_FIELDS(objOff, anim1, idle, bua, bua_idle, cua, cua_idle, win, xitnuoc, isBua, isCua, isVotXit)
  Script script() const {
    return {.created = {reload(anim1, idle)},
            .roles = {{isBua, anyTime, {hint(1, CheckHint), onceThenLooped(anim1, bua, bua_idle)}},
                      {isCua, atCount(1), {hint(2, CheckHint), onceThenLooped(anim1, cua, cua_idle)}},
                      {isVotXit, atCount(2), {hint(3, CheckHint), once(anim1, xitnuoc, {play(anim1, win), hide(objOff)})}}},
            .roleless = staysPut,
            .goal = {3, {waitWin(2.5)}}};
  }
};

MARBLE_LEVEL(Drag103a)

}  // namespace marble
