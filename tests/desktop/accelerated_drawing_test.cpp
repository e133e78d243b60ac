// Drawing with OpenGL in a window, on SDL's off-screen video driver: what it keeps differs from
// what the software renderer needs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/desktop/game_window.h"
#include "platform/desktop/sdl_error.h"
#include "platform/desktop/sdl_libraries.h"
#include "tests/support/game_fixture.h"

namespace marble::desktop {
namespace {

class AcceleratedDrawingTest : public testing::GameFixture {
 protected:
  AcceleratedDrawingTest() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Named, so that the game keeps it even where it draws on the processor.
    ::setenv("SDL_RENDER_DRIVER", "opengl", 1);
  }
  ~AcceleratedDrawingTest() override {
    window.reset();
    sdl.reset();
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "SDL_RENDER_DRIVER"}) ::unsetenv(name);
  }
  // A window with the renderer SDL picks; false when that one is not on a graphics card.
  bool OpenAcceleratedWindow() {
#ifdef __SANITIZE_ADDRESS__
    // Where the graphics card is emulated, its driver compiles and runs code the sanitizers
    // cannot follow; the game's own part of this is the same with or without them.
    return false;
#endif
    try {
      sdl.emplace(true);
      window.emplace(WindowSettings{"test", 270, 480, false, false});
    } catch (const FrontEndError&) {
      return false;
    }
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(SDL_GetRenderer(window->sdlWindow()), &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  }
  std::optional<SdlLibraries> sdl;
  std::optional<GameWindow> window;
};

TEST_F(AcceleratedDrawingTest, TurnedAndMirroredSpritesAreTurnedAsTheyAreDrawnNotCopied) {
  WriteScene("Turned", R"([
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Flat", "position": [-2, 0, 0], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "a"}}]},
    {"name": "Turned", "position": [2, 0, 0], "rotation": 30, "components": [{"type": "SpriteRenderer", "fields": {"sprite": "a"}}]},
    {"name": "Mirrored", "position": [0, 2, 0], "scale": [-1, 1, 1], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "a"}}]}])");
  StartGame();
  if (!OpenAcceleratedWindow()) GTEST_SKIP() << "no renderer on a graphics card here (or a sanitizer build)";
  game->SetScreenSize(window->gameWidth(), window->gameHeight());
  game->OpenScene("Turned");
  window->Draw(*game);
  const std::size_t made = window->painter().textures().made();
  EXPECT_EQ(made, 2u) << "the sky and one upright picture serve all three";
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    window->Draw(*game);
  }
  EXPECT_EQ(window->painter().textures().made(), made);
}

}  // namespace
}  // namespace marble::desktop
