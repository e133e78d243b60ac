/*
 * A tap enables the animator, then a second later runs Drag81a's Win.
 */
#include "levels/catalogue/drag81.h"

namespace marble {

void Drag81b::DescribeNeeds(LevelNeeds& needs) const {
  TapPiece::DescribeNeeds(needs);
  needs.Reference("rag81", rag81);
  needs.Reference("anim", anim);
}

void Drag81b::Tapped() {
  anim->set_enabled(true);
  // The name must match the one registered in Reflect.
  Invoke("WinGame", 1);
}

void Drag81b::WinGame() { rag81->Win(); }

MARBLE_LEVEL(Drag81b)

}  // namespace marble
