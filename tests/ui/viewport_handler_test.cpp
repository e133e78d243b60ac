/*
 * Opens a small scene with a fitted camera and a canvas at chosen screen sizes and compares the
 * camera's half height and the canvas scale with worked values. The view stays 11 units wide, so
 * its height follows the screen's shape, and the scale comes from either that view height or the
 * screen height in pixels.
 */
#include "ui/viewport_handler.h"

#include <gtest/gtest.h>

#include "core/game_data.h"
#include "tests/support/game_fixture.h"

namespace marble {
namespace {

class ViewportHandlerTest : public testing::GameFixture {
 protected:
  // Opens a scene with the fitted camera and a canvas on a W × H screen and runs the first frame.
  void Fit(int width, int height, bool byScreenHeight, float tmpScale = 0) {
    WriteScene("Fit", R"([
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera"},
        {"type": "ViewportHandler", "fields": {"sss": )" + std::string(byScreenHeight ? "true" : "false") +
                           R"(, "scaler": "canvas", "tmpScale": )" + std::to_string(tmpScale) + R"(}}]},
      {"name": "Canvas", "id": "canvas", "components": [{"type": "Canvas"}]}])");
    StartGame();
    game->SetScreenSize(width, height);
    game->OpenScene("Fit");
    Frames(1);
  }
  float orthographicSize() const { return Get<Camera>("Main Camera").orthographicSize; }
  float scaleFactor() const { return Get<Canvas>("Canvas").scaleFactor; }
};

// For 1080 x 2400, halfHeight is 5.5 * 2400 / 1080 = 12.2222. byView is that over the 9.7778 of a
// 9:16 screen, 1.25; byScreen is the height over 1920, rounded to two decimals, so 1280 gives
// 0.67.
struct WorkedScreen {
  int width, height;
  float halfHeight, byView, byScreen;
};

TEST_F(ViewportHandlerTest, WorkedScreensGiveTheTablesHalfHeightAndBothFactors) {
  for (const WorkedScreen s : {WorkedScreen{1080, 1920, 9.7778f, 1.00f, 1.00f}, WorkedScreen{720, 1280, 9.7778f, 1.00f, 0.67f},
                         WorkedScreen{1080, 2400, 12.2222f, 1.25f, 1.25f}, WorkedScreen{1536, 2048, 7.3333f, 0.75f, 1.07f}}) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    Fit(s.width, s.height, false);
    EXPECT_NEAR(orthographicSize(), s.halfHeight, 1e-4);
    EXPECT_NEAR(GameData::ScreenSize().x, 5.5f, 1e-4) << "11 world units across on every screen";
    EXPECT_NEAR(GameData::ScreenSize().y, s.halfHeight, 1e-4);
    EXPECT_FLOAT_EQ(scaleFactor(), s.byView);
    Fit(s.width, s.height, true);
    EXPECT_FLOAT_EQ(scaleFactor(), s.byScreen);
  }
}

TEST_F(ViewportHandlerTest, HalfStepsOfTheScreenHeightRoundToTheEvenNeighbourWhateverTheWidth) {
  // Over 1920 these heights give exactly 0.625, 0.925 and 1.125, and each tie goes to the even
  // second decimal.
  for (const auto& [height, expected] : {std::pair{1200, 0.62f}, {1776, 0.92f}, {2160, 1.12f}})
    for (int width : {600, 1080, 1600}) {
      Fit(width, height, true);
      EXPECT_FLOAT_EQ(scaleFactor(), expected) << width << " x " << height;
    }
}

TEST_F(ViewportHandlerTest, EveryNineBySixteenScreenScalesByExactlyOnePlusTheOffset) {
  // The view factor is 1 at this shape whatever the pixel count, so tmpScale shows up as a plain
  // addition: 0.05 gives 1.05.
  for (const auto& [width, height] : {std::pair{360, 640}, {900, 1600}, {1440, 2560}})
    for (float offset : {0.0f, 0.05f}) {
      Fit(width, height, false, offset);
      EXPECT_FLOAT_EQ(scaleFactor(), 1 + offset) << width << " x " << height;
    }
}

TEST_F(ViewportHandlerTest, FitFollowsANewScreenSizeWhenAskedAgain) {
  Fit(1080, 1920, false);
  game->SetScreenSize(1080, 2400);
  // No frame runs after the size change, so the new values come from this call.
  Get<ViewportHandler>("Main Camera").Fit();
  EXPECT_NEAR(orthographicSize(), 12.2222f, 1e-4);
  EXPECT_FLOAT_EQ(scaleFactor(), 1.25f);
}

}  // namespace
}  // namespace marble
