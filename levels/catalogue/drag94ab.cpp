// Drag94ab and Drag94ab1, one level: the teacher stands at an empty blackboard. Only the chalk
// (Drag94ab1) writes on it; the pencil, the crayon and the brush (Drag94ab) slide back wherever they go.
#include "levels/decoy_piece.h"
#include "levels/vocabulary.h"

namespace marble {

class Drag94ab : public CountedPiece<Drag94ab, DecoyPiece> {
 public:
  static void Reflect(Reflector<Drag94ab>& r) { ReflectDecoy(r); }
};

MARBLE_LEVEL(Drag94ab)

class Drag94ab1 : public LevelPiece<Drag94ab1> {
  std::vector<Ref<GameObject>> objOff;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;

 public:
  MARBLE_FIELDS(objOff, anim1, name1, name2)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-text")},
            .arrival = {hint(1, CheckHint_1), attach(anim1, "TurnOn-text"), play(anim1, name2), hide(objOff), winNow,
                        hideSelf}};
  }
};

MARBLE_LEVEL(Drag94ab1)

}  // namespace marble
