// Drag109a: a skinny boy and a giant balloon. The protein shake first (he bulks up), then the
// balloon, then the pump; the pump's handle (Drag109ab) blows the balloon up and wins the level.
#include "levels/catalogue/drag109.h"

namespace marble {

MARBLE_LEVEL(Drag109a)

}  // namespace marble
