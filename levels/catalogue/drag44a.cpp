// Drag44a: a colouring book with a penguin, an apple and a whale in grey lines. The black, red
// and blue crayons colour in the drawing of their colour, in any order; the third wins, the win
// called before its own hint step is cleared.
#include "levels/vocabulary.h"

namespace marble {

class Drag44a : public LevelPiece<Drag44a> {
  Ref<GameObject> objActive;  // the drawing this crayon colours in
  bool isBlack = false, isRed = false, isBlue = false;

 public:
  MARBLE_FIELDS(objActive, isBlack, isRed, isBlue)
  Script script() const {
    return {.roles = {{isBlack, anyTime, {hint(1, CheckHint)}},
                      {isRed, anyTime, {hint(2, CheckHint)}},
                      {isBlue, anyTime, {hint(3, CheckHint)}}},
            .goal = {3, {winNow}},
            .arrival = {goalTest, roleActions, show(objActive), hideSelf}};
  }
};

MARBLE_LEVEL(Drag44a)

}  // namespace marble
