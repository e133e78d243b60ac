// Drag78a: the hoop needs its net and the court its ball, in either order.
#include "levels/catalogue/drag78.h"

namespace marble {

MARBLE_LEVEL(Drag78a)

}  // namespace marble
