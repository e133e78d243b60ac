// Drag81a: the boy is ill and cold. The new pane goes into the broken window, then the
// thermometer under his arm; its reading shows, and a tap on it (Drag81b) tells he is fine.
#include "levels/catalogue/drag81.h"

namespace marble {

MARBLE_LEVEL(Drag81a)

}  // namespace marble
