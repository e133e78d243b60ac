// The desktop front end of some other build of the game: the program must refuse it at load.
#include "app/desktop_front_end.h"

extern "C" const marble::app::DesktopFrontEnd* MarbleDesktopFrontEnd() {
  static const marble::app::DesktopFrontEnd frontEnd{"0.9.0/24.16", nullptr, nullptr};
  return &frontEnd;
}
