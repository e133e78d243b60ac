// Where the game screen lies in windows of every shape, and how window points map into it.
#include "platform/desktop/presentation.h"

#include <gtest/gtest.h>

#include <string>

namespace marble::desktop {
namespace {

struct Shape {
  int width, height;
  PixelRect game;
};

TEST(PresentationTest, TheGameKeepsAPortraitShapeFromThreeByFourToNineByTwentyOne) {
  for (const Shape& s : {
           Shape{540, 960, {0, 0, 540, 960}},         // a phone
           Shape{1536, 2048, {0, 0, 1536, 2048}},     // 3:4 exactly: a tablet, whole
           Shape{900, 2100, {0, 0, 900, 2100}},       // 9:21 exactly: the tallest phone, whole
           Shape{460, 1000, {0, 0, 460, 1000}},       // between: whole
           Shape{1280, 720, {370, 0, 540, 720}},      // landscape: the middle 3:4, bars at the sides
           Shape{1920, 1080, {555, 0, 810, 1080}},    // a full-HD screen
           Shape{801, 1068, {0, 0, 801, 1068}},       // 3:4 with a remainder
           Shape{802, 1068, {0, 0, 801, 1068}},       // a pixel wider than 3:4: the bar is that pixel
           Shape{300, 1000, {0, 150, 300, 700}},      // taller than 9:21: bars above and below
           Shape{1, 1, {0, 0, 0, 0}},                 // a window shrunk to nothing still fits
       }) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    const Presentation fit = Presentation::Fit(s.width, s.height);
    if (s.width == 1) {
      EXPECT_GE(fit.game().width, 1);
      EXPECT_GE(fit.game().height, 1);
      continue;
    }
    EXPECT_EQ(fit.game(), s.game);
    EXPECT_EQ(fit.HasBars(), s.game.width != s.width || s.game.height != s.height);
    // The game area lies inside the window, centred to the pixel.
    EXPECT_GE(fit.game().x, 0);
    EXPECT_GE(fit.game().y, 0);
    EXPECT_LE(std::abs(2 * fit.game().x + fit.game().width - s.width), 1);
    EXPECT_LE(std::abs(2 * fit.game().y + fit.game().height - s.height), 1);
  }
}

TEST(PresentationTest, WindowPointsMapToTheGameScreenFromItsBottomLeftCornerUp) {
  const Presentation wide = Presentation::Fit(1280, 720);  // game at x 370..910
  EXPECT_EQ(wide.ToGame(370, 720), (engine::Vec2{0, 0}));
  EXPECT_EQ(wide.ToGame(910, 0), (engine::Vec2{540, 720}));
  EXPECT_EQ(wide.ToGame(640, 360), (engine::Vec2{270, 360}));
  EXPECT_LT(wide.ToGame(100, 360).x, 0) << "a point on the left bar lies outside the game";

  const Presentation tall = Presentation::Fit(300, 1000);  // game at y 150..850
  EXPECT_EQ(tall.ToGame(0, 850), (engine::Vec2{0, 0}));
  EXPECT_EQ(tall.ToGame(150, 500), (engine::Vec2{150, 350}));
  EXPECT_GT(tall.ToGame(150, 100).y, 700) << "a point on the top bar lies above the game";
}

}  // namespace
}  // namespace marble::desktop
