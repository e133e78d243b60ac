// Drag2a: three things to put on, in any order; each shows on the character as it arrives. The
// last arrival wins before its own changes are made.
#include "levels/vocabulary.h"

namespace marble {

class Drag2a : public LevelPiece<Drag2a> {
  Ref<GameObject> objActive;
  bool isHandCif = false, isBikini = false, isRabbitear = false;

 public:
  MARBLE_FIELDS(objActive, isHandCif, isBikini, isRabbitear)
  Script script() const {
    return {.roles = {{isHandCif, anyTime, {hint(1, CheckHint)}},
                      {isBikini, anyTime, {hint(2, CheckHint)}},
                      {isRabbitear, anyTime, {hint(3, CheckHint)}}},
            .goal = {3, {winNow}},
            .arrival = {goalTest, roleActions, show(objActive), hideSelf}};
  }
};

MARBLE_LEVEL(Drag2a)

}  // namespace marble
