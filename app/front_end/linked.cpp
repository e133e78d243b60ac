// The front end of programs that carry it inside (the tests and benchmarks).
#include "app/desktop_front_end.h"

namespace marble::app {

const DesktopFrontEnd* LoadDesktopFrontEnd(std::ostream&, const char*) { return MarbleDesktopFrontEnd(); }

}  // namespace marble::app
