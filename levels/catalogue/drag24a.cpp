// Drag24a: a germ lives in Toothy's hole. The numbered tools go to it in order: the pick startles
// the germ, which settles again; the toothbrush washes it away, and once that has played the germ
// is gone; the filling makes Toothy beam. Every arrival switches the lamp on and the pain off.
#include "levels/vocabulary.h"

namespace marble {

class Drag24a : public LevelPiece<Drag24a> {
  Ref<GameObject> onActive, offActive;
  Ref<SkeletonAnimation> anim1, rangBT;
  std::string name1, name2, name3, name1a, name2a;
  bool isknife = false, isdental = false, isneedle = false;

  // The skeleton's own object goes.
  static Act hideObjectOf(SkeletonField skeleton) {
    return {[skeleton](ScriptedPiece&) { (*skeleton)->gameObject().SetActive(false); }, {}, {}};
  }

 public:
  MARBLE_FIELDS(onActive, offActive, anim1, rangBT, name1, name2, name3, name1a, name2a, isknife, isdental, isneedle)
  Script script() const {
    return {.created = {reload(anim1, name1), reload(rangBT, name1a)},
            .roles = {{isdental, atCount(1), {hint(2, CheckHint), once(anim1, name3, {hideObjectOf(anim1)})}},
                      {isknife, anyTime, {hint(1, CheckHint), onceThenLooped(anim1, name2, name1)}},
                      {isneedle, atCount(2), {hint(3, CheckHint)}}},
            .goal = {3, {play(rangBT, name2a), winNow}},
            .arrival = {roleActions, goalTest, show(onActive), hide(offActive), hideSelf}};
  }
};

MARBLE_LEVEL(Drag24a)

}  // namespace marble
