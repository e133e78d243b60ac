// `marble autoplay --screenshot` plays the walkthroughs off-screen and keeps the frame at the
// moment asked for.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "app/autoplay.h"
#include "tests/support/temp_dir.h"

namespace marble::app {
namespace {

TEST(AutoplayPicture, WritesTheFrameOfTheWalkthroughInProgress) {
  marble::testing::TempDir out;
  AutoplayOptions options;
  options.common.gameData = MARBLE_GAME_DATA_DIR;
  options.screenshot = out.path() / "level.png";
  options.after = 1.5;
  options.level = 1;
  std::ostringstream lines, errors;
  ASSERT_EQ(RunAutoplay(options, lines, errors), 0) << errors.str();

  SDL_Surface* picture = IMG_Load(options.screenshot->c_str());
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(picture);
  EXPECT_EQ(rgba->w, 540);
  EXPECT_EQ(rgba->h, 960);
  // A drawn scene, not an empty sky: many colours.
  std::set<std::uint32_t> colours;
  for (int y = 0; y < rgba->h; y += 7)
    for (int x = 0; x < rgba->w; x += 7)
      colours.insert(*reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4));
  EXPECT_GT(colours.size(), 100u);
  SDL_FreeSurface(rgba);
}

// The demo: the walkthrough on screen in real time, and the window closes once the level is won.
TEST(AutoplayWindow, PlaysTheWalkthroughOnScreenAndClosesAfterTheWin) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::setenv("SDL_RENDER_DRIVER", "software", 1);
  ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);  // no GL driver behind the virtual display
  AutoplayOptions options;
  options.common.gameData = MARBLE_GAME_DATA_DIR;
  options.window = true;
  options.level = 1;
  std::ostringstream lines, errors;
  EXPECT_EQ(RunAutoplay(options, lines, errors), 0) << errors.str();
  EXPECT_NE(lines.str().find("1 of 1 level won"), std::string::npos) << lines.str();
  for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"})
    ::unsetenv(name);
}

}  // namespace
}  // namespace marble::app
