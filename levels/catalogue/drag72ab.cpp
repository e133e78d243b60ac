// Drag72ab: a boy shivers in the snow. Any three of hat, gloves, scarf and a zipped coat (the
// Drag72ccc tap) keep him warm; the sledge can be pushed anywhere and counts for nothing.
#include "levels/catalogue/drag72.h"

namespace marble {

MARBLE_LEVEL(Drag72ab)

}  // namespace marble
