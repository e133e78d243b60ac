// The cabinet door of the robot level: see levels/catalogue/drag95.h.
#include "levels/catalogue/drag95.h"

namespace marble {

MARBLE_LEVEL(Drag95_Door)

}  // namespace marble
