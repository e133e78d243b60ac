// The windowed run, on SDL's off-screen video driver with its software renderer, so that it needs
// no display and no graphics driver.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "app/play_window.h"
#include "app/window_memory.h"
#include "platform/desktop/presentation.h"
#include "tests/support/temp_dir.h"

namespace marble::app {
namespace {

class OffscreenVideo {
 public:
  OffscreenVideo() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  }
  ~OffscreenVideo() {
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"})
      ::unsetenv(name);
  }
};

// A 300 x 500 window on the shipped game, storing into the player's folder.
PlayOptions SmallWindow(const testing::TempDir& player) {
  PlayOptions options;
  options.common.gameData = MARBLE_GAME_DATA_DIR;
  options.common.dataDir = player.path();
  options.width = 300;
  options.height = 500;
  return options;
}

// A key press as SDL delivers it.
void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  event.key.windowID = 1;
  SDL_PushEvent(&event);
}

TEST(WindowTest, TheWindowRunsTheFirstSceneInRealTimeAndRefitsItWhenResized) {
  OffscreenVideo video;
  testing::TempDir player;
  const PlayOptions options = SmallWindow(player);
  int frames = 0;
  int rate = 0;
  std::string scene;
  float halfHeight = 0;
  std::ostringstream errors;
  const int code = RunPlayWindow(options, errors, [&](engine::Engine& engine) {
    ++frames;
    rate = engine.clock().targetFrameRate;
    scene = engine.activeScene()->name();
    if (frames == 5) {
      EXPECT_EQ(engine.screenWidth(), 300);
      // Wider than 3:4: the game keeps to the middle 3:4 and fits the camera to it again.
      SDL_SetWindowSize(SDL_GetWindowFromID(1), 800, 600);
    }
    if (frames > 5) {
      EXPECT_EQ(engine.screenWidth(), 450);
      EXPECT_EQ(engine.screenHeight(), 600);
      if (scene == "Splash") halfHeight = engine::Camera::main()->orthographicSize;
    }
    // A generous limit: a loaded machine under the sanitizers draws a frame in a fraction of a second.
    return scene != "Loading" && engine.clock().realtime < 30;
  });
  EXPECT_EQ(code, 0) << errors.str();
  EXPECT_EQ(scene, "Loading") << "the first scene hands over after about 1.6 s";
  EXPECT_EQ(rate, 120);
  EXPECT_GT(frames, 5) << "frames after the resize";
  EXPECT_NEAR(halfHeight, 5.5f * 600 / 450, 1e-4);
}

TEST(WindowTest, KeysFillTheScreenAndComeBackAndTheNextStartOpensTheWindowAsItWasLeft) {
  OffscreenVideo video;
  testing::TempDir player;
  PlayOptions options = SmallWindow(player);
  options.sizeGiven = true;
  options.rememberWindow = true;
  int frames = 0;
  SDL_Rect screen{};
  std::vector<std::pair<int, int>> sizes;  // the game screen after each key
  std::ostringstream errors;
  const int code = RunPlayWindow(options, errors, [&](engine::Engine& engine) {
    ++frames;
    if (frames == 3) {
      SDL_GetDisplayBounds(0, &screen);
      PushKey(SDLK_F11);
    }
    if (frames == 6) {
      sizes.emplace_back(engine.screenWidth(), engine.screenHeight());
      PushKey(SDLK_RETURN, KMOD_LALT);
    }
    if (frames == 9) {
      sizes.emplace_back(engine.screenWidth(), engine.screenHeight());
      PushKey(SDLK_F11);
    }
    return frames < 12;
  });
  EXPECT_EQ(code, 0) << errors.str();
  ASSERT_EQ(sizes.size(), 2u);
  const desktop::PixelRect filled = desktop::Presentation::Fit(screen.w, screen.h).game();
  EXPECT_EQ(sizes[0], std::make_pair(filled.width, filled.height)) << "F11 fills the screen";
  EXPECT_EQ(sizes[1], std::make_pair(300, 500)) << "Alt+Enter comes back to the window";

  // Left on the whole screen: the next start, with no --size, opens there again, and its window
  // size is the one the player had.
  const std::optional<WindowMemory> memory = RecallWindow(player.path());
  ASSERT_TRUE(memory);
  EXPECT_EQ(memory->width, 300);
  EXPECT_EQ(memory->height, 500);
  EXPECT_TRUE(memory->fullscreen);
}

}  // namespace
}  // namespace marble::app
