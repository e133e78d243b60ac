// A level file copied from another and renamed everywhere but in its base: its pieces would share
// Drag7a's count. Registering it must not compile; the suite checks that it does not, and why.
#include "levels/vocabulary.h"

namespace marble {

class Drag7a : public LevelPiece<Drag7a> {};
class Drag8a : public LevelPiece<Drag7a> {};

MARBLE_LEVEL(Drag8a)

}  // namespace marble
