// Drag119a, Drag119a2 and Drag119a3, one level: the kitten is stuck in the lift and the control
// box sparks. The key unlocks the box, the main switch cuts the power, the crank winds the lift
// down to this floor, and the scissors snip the yarn the kitten wound round the door handles:
// the doors open and the level is won. Each step waits for the one before.
#include "levels/catalogue/drag119.h"

namespace marble {

MARBLE_LEVEL(Drag119a)

}  // namespace marble
