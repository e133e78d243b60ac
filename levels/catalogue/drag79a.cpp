// Drag79a: the girl is soaked. The upright stick, the crossbar and the rope, in that order, make
// a drying rack; her shirt (Drag777) then goes on it and the sun comes out.
#include "levels/catalogue/drag79.h"

namespace marble {

void Drag79a::ShowStick(bool standing) {
  if (isRope1) sprite->sprite = standing ? spriteRope1a : spriteRope1b;
  if (isRope2) sprite->sprite = standing ? spriteRope2a : spriteRope2b;
}

void Drag79a::DescribeNeeds(LevelNeeds& needs) const {
  LevelPiece::DescribeNeeds(needs);
  if (isRope1) {
    needs.Sprite("spriteRope1a", spriteRope1a);
    needs.Sprite("spriteRope1b", spriteRope1b);
  }
  if (isRope2) {
    needs.Sprite("spriteRope2a", spriteRope2a);
    needs.Sprite("spriteRope2b", spriteRope2b);
  }
}

MARBLE_LEVEL(Drag79a)

}  // namespace marble
