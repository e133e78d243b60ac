// Drag80a: packing for the trip. The handle goes on the suitcase first, then the passport in,
// then the pen ticks the checklist; the cat (the Money object) is not packed. Dragging the latch
// (Drag80cd) opens the case, whenever the player likes.
#include "levels/catalogue/drag80.h"

namespace marble {

MARBLE_LEVEL(Drag80a)

}  // namespace marble
