#include "levels/tap_piece.h"

namespace marble {

void TapPiece::OnMouseDown() {
  if (InputBlocked(Moment::Press)) return;
  if (PressSound()) PlaySound(Sound::PickUp);
  // Spent before it acts: a tap whose action fails half-way is not repeated by the next tap.
  if (ActsOnce()) isDrag = false;
  Tapped();
}

}  // namespace marble
