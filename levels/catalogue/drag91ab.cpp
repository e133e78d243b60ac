// Drag91ab and Drag91ab2, one level: a broken claw machine with a candy bar inside. The hook, the
// lever and the coin go in in any order; then a pull on the lever (Drag91ab2) works the claw,
// which lifts the candy bar out a second later and wins.
#include "levels/catalogue/drag91ab.h"

namespace marble {

MARBLE_LEVEL(Drag91ab)

}  // namespace marble
