// A window is drawn by the graphics card where there is one, and by SDL's software renderer where
// OpenGL itself would only draw on the processor.
#include "platform/desktop/renderer_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/game_window.h"
#include "platform/desktop/sdl_error.h"
#include "platform/desktop/sdl_libraries.h"
#include "tests/support/temp_dir.h"

namespace marble::desktop {
namespace {

TEST(RendererChoice, OpenGlOnTheProcessorIsToldFromAGraphicsCard) {
  struct Case {
    const char* name;
    bool processor;
  };
  // The radeonsi name carries the same LLVM 15.0.6 as the llvmpipe one, so a match on LLVM alone
  // would take that card for the processor. An empty name does not count as a processor
  // rasteriser.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navy_flounder, LLVM 15.0.6, DRM 3.49)", false},  // LLVM, but a card
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsProcessorRasteriser(c.name), c.processor) << c.name;
}

TEST(RendererChoice, AGraphicsCardIsToldByItsDeviceNode) {
  struct Case {
    const char* what;
    std::vector<std::string> nodes;
    bool card;
  };
  const Case cases[] = {
      {"a render node", {"dri/renderD128"}, true},
      {"a card node", {"dri/card0", "dri/by-path/pci-0000:00:02.0-card"}, true},
      {"NVIDIA's own", {"nvidia0"}, true},
      {"an empty dri folder", {"dri/"}, false},
      {"nothing but other devices", {"null", "tty0"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh folder in place of the machine's device folder, so no node is left
    // over from the case before.
    const testing::TempDir devices;
    for (const std::string& node : c.nodes) {
      // A name ending in a slash becomes an empty folder, the others plain empty files: a file of
      // the right name is enough, a bare dri folder is not.
      if (node.ends_with('/')) std::filesystem::create_directories(devices / node);
      else devices.Write(node, "");
    }
    EXPECT_EQ(HasGraphicsDevice(devices.path()), c.card);
  }
}

// On SDL's off-screen video driver, where OpenGL (when there is any) is Mesa on the processor.
class RendererChoiceWindow : public ::testing::Test {
 protected:
  RendererChoiceWindow() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  ~RendererChoiceWindow() override {
    // The window goes before the SDL libraries it was opened on, and the variables are cleared
    // after both are gone.
    window.reset();
    sdl.reset();
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"})
      ::unsetenv(name);
  }
  // The name of the renderer the window got.
  std::string OpenWindow() {
    // emplace ends an SDL already held here, so before a second call the window must be reset
    // first, or SDL would close under it.
    sdl.emplace(true);
    window.emplace(WindowSettings{"test", 270, 480, false, false});
    SDL_RendererInfo info;
    // A failed query, as for a window without a renderer, gives an empty name, which none of the
    // expectations accepts.
    if (SDL_GetRendererInfo(SDL_GetRenderer(window->sdlWindow()), &info) != 0) return "";
    return info.name;
  }
  std::optional<SdlLibraries> sdl;
  std::optional<GameWindow> window;
};

TEST_F(RendererChoiceWindow, OpenGlOnTheProcessorGivesWayToTheSoftwareRendererUnlessOneIsNamed) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "Mesa's compiled code cannot be followed by the sanitizers";
#endif
  if (HasGraphicsDevice()) GTEST_SKIP() << "this machine has a graphics card";
  EXPECT_EQ(OpenWindow(), "software");
  // Both are taken down, window first, so that the second window starts on a new SDL with
  // SDL_RENDER_DRIVER already set.
  window.reset();
  sdl.reset();
  ::setenv("SDL_RENDER_DRIVER", "opengl", 1);
  const std::string named = OpenWindow();
  EXPECT_TRUE(named == "opengl" || named == "software") << named << ": the named one, or the fallback without it";
}

}  // namespace
}  // namespace marble::desktop
