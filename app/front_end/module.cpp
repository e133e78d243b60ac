// The entry of the desktop front end, in the program or in the module `marble` loads.
#include "app/desktop_front_end.h"

extern "C" const marble::app::DesktopFrontEnd* MarbleDesktopFrontEnd() {
  static const std::string build = marble::app::FrontEndBuild(MARBLE_VERSION);
  static const marble::app::DesktopFrontEnd frontEnd{build.c_str(), &marble::app::RunPlayWindow,
                                                     &marble::app::RunScreenshot};
  return &frontEnd;
}
