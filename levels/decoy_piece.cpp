/*
 * Checks a decoy's references, bypassing DragPiece's version because that one also demands objFit.
 */
#include "levels/decoy_piece.h"

namespace marble {

void DecoyPiece::DescribeNeeds(LevelNeeds& needs) const {
  LevelScript::DescribeNeeds(needs);
  needs.Reference("obj", obj);
  if (UsesSortingRaise()) needs.Reference("sprite", sprite);
}

}  // namespace marble
