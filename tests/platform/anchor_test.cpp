/*
 * Opens a scene with one box on a canvas, at a chosen screen size, and checks where the box's
 * Anchor leaves it and how large its image is. The table test reopens that scene for each
 * combination of anchor fields and screen. The last test feeds in a horizontal value that is not
 * accepted and reads the error raised while the scene opens.
 */
#include "platform/anchor.h"

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace marble {
namespace {

class AnchorTest : public testing::GameFixture {
 protected:
  // The anchor fields are spliced into the scene text as they are, so they must form a complete
  // JSON object, with {} for none.
  void Open(const std::string& anchorFields, int width, int height) {
    WriteScene("Anchored", R"([
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera"}, {"type": "ViewportHandler", "fields": {"scaler": "canvas"}}]},
      {"name": "Canvas", "id": "canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Box", "position": [300, -800], "components": [
          {"type": "Anchor", "fields": )" + anchorFields + R"(},
          {"type": "Image", "fields": {"size": [200, 100]}}]}]}])");
    StartGame();
    game->SetScreenSize(width, height);
    game->OpenScene("Anchored");
    Frames(2);
  }
  engine::Transform& box() const { return ObjectAt("Canvas/Box").transform(); }
};

TEST_F(AnchorTest, AnElementKeepsItsDistanceFromTheEdgesItNames) {
  // 1536 x 2048 shows a canvas 1440 units wide (180 more on each side than the reference 1080);
  // 900 x 2100 one about 823 wide.
  struct Case {
    const char* fields;
    int width, height;
    float x, y, imageWidth, scale;
  };
  // On 1536 x 2048 a right edge gives 300 + 180 = 480, a left edge 300 - 180 = 120, and a stretch
  // widens the image by both sides, 200 + 360 = 560. At 1080 x 1920 there is no extra width, so
  // nothing moves. A fitWidth of 1000 fits into 1440 and leaves the scale at 1, but about 823
  // units shrink it to roughly 823 / 1000.
  for (const Case& c : {Case{R"({"horizontal": "right", "vertical": "bottom"})", 1536, 2048, 480, -800, 200, 1},
                        Case{R"({"horizontal": "left"})", 1536, 2048, 120, -800, 200, 1},
                        Case{R"({"horizontal": "stretch"})", 1536, 2048, 300, -800, 560, 1},
                        Case{R"({})", 1536, 2048, 300, -800, 200, 1},
                        Case{R"({"horizontal": "right"})", 1080, 1920, 300, -800, 200, 1},
                        Case{R"({"fitWidth": 1000})", 1536, 2048, 300, -800, 200, 1},
                        Case{R"({"fitWidth": 1000})", 900, 2100, 300, -800, 200, 0.8235f}}) {
    SCOPED_TRACE(std::string(c.fields) + " on " + std::to_string(c.width) + " x " + std::to_string(c.height));
    Open(c.fields, c.width, c.height);
    EXPECT_NEAR(box().localPosition().x, c.x, 1);
    EXPECT_NEAR(box().localPosition().y, c.y, 1);
    EXPECT_NEAR(Get<engine::Image>("Canvas/Box").size.x, c.imageWidth, 1);
    EXPECT_NEAR(box().localScale().x, c.scale, 0.01f);
  }
}

TEST_F(AnchorTest, AnEdgeOfAnotherNameIsRefusedWithTheNamesThatWork) {
  WriteScene("Bad", R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Box", "components": [{"type": "Anchor", "fields": {"horizontal": "top"}}]}]}])");
  StartGame();
  try {
    game->OpenScene("Bad");
    FAIL() << "the scene was accepted";
  } catch (const engine::DataError& e) {
    // The message lists the accepted names in this order, so a new edge name changes this text as
    // well.
    EXPECT_NE(std::string(e.what()).find(R"(expected one of "center", "left", "right", "stretch", found "top")"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace marble
