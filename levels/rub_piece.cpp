/*
 * Turns drag frames into two one-time events; from count 0, threshold 40 finishes on counted frame
 * 41.
 */
#include "levels/rub_piece.h"

namespace marble {

void RubPiece::OnMouseDrag() {
  if (GameBlocks(Moment::Drag) || !TouchOpen()) return;
  if (isDrag) {
    isDrag = false;
    FirstRub();
  }
  if (!isDrag2) return;
  count += 1;
  if (count > Threshold()) {
    isDrag2 = false;  // acts once
    Rubbed();
  }
}

}  // namespace marble
