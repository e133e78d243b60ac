// Drag73a and Drag73b, one level: the baby is crying. The toys around her (Drag73a) are only
// picked up and slide back; her bottle (Drag73b) calms her: the tears dry, the room brightens,
// she drinks and giggles, and when that has played the level is won. The bottle stays in her hands.
#include "levels/decoy_piece.h"
#include "levels/vocabulary.h"

namespace marble {

class Drag73a : public CountedPiece<Drag73a, DecoyPiece> {
 public:
  static void Reflect(Reflector<Drag73a>& r) { ReflectDecoy(r); }
};

MARBLE_LEVEL(Drag73a)

class Drag73b : public LevelPiece<Drag73b> {
  std::vector<Ref<GameObject>> objOff;
  Ref<GameObject> bgWin;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;

 public:
  MARBLE_FIELDS(objOff, bgWin, anim1, name1, name2, name3)
  Script script() const {
    return {.created = {reload(anim1, name1)},
            .arrival = {hint(1, CheckHint_1), show(bgWin), hide(objOff), once(anim1, name2, {play(anim1, name3), winNow})}};
  }

 protected:
  // The one piece of its level counts nothing: the animation ends the level.
  bool Counts() const override { return false; }
};

MARBLE_LEVEL(Drag73b)

}  // namespace marble
