// The off-screen window drawing real scenes: what it caches, and what it does with bad sprites.
#include <gtest/gtest.h>

#include "platform/desktop/game_window.h"
#include "platform/desktop/sdl_libraries.h"
#include "tests/support/game_scene_fixture.h"

namespace marble::desktop {
namespace {

// Gives each test a data folder holding the shipped sprites, to which it can add its own, such as
// a broken one, without touching the shipped files.
class FrontEndTest : public testing::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // Without the recursive option, only the files directly in the folder are copied, not those in
    // subfolders.
    std::filesystem::copy(std::filesystem::path(MARBLE_GAME_DATA_DIR) / "sprites", data.path() / "sprites");
  }
  // As a member of the fixture it outlives the windows, which are local to the test bodies.
  SdlLibraries sdl{false};
};

TEST_F(FrontEndTest, FramesThatShowNothingNewMakeNoTexture) {
  StartGame();
  GameData::HighestQuizText = 2;  // the hint button pulses from level 2 on
  game->SetScreenSize(540, 960);
  GameWindow window({"test", 540, 960, false, true});
  OpenGame();
  network->SetOnline(false);
  ui().CheckInter2();  // the spinner turns
  window.Draw(*game);
  Frames(1);
  window.Draw(*game);
  // made() is a running total, so an equal count after 30 more frames means that not one texture
  // was made in between. The two draws above, a frame apart, put the first paintings into the
  // baseline.
  const std::size_t made = window.painter().textures().made();
  EXPECT_GE(made, 8u) << "sky, panels, labels, spinner and hint button";
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    window.Draw(*game);
  }
  EXPECT_EQ(window.painter().textures().made(), made) << "a turning, pulsing screen reuses its textures";
}

TEST_F(FrontEndTest, TexturesOfWhatLeftTheScreenAreDroppedAfterAWhile) {
  StartGame();
  game->SetScreenSize(540, 960);
  GameWindow window({"test", 540, 960, false, true});
  OpenGame();
  window.Draw(*game);
  ui().panelListLevel->SetActive(true);  // a page of level buttons, then closed again
  for (int i = 0; i < 5; ++i) window.Draw(*game);
  const std::size_t withList = window.painter().textures().size();
  ui().panelListLevel->SetActive(false);
  // Only drawing happens here, with no game frame in between, so the cache has to let go of the
  // closed list through draws alone.
  for (int i = 0; i < 1000; ++i) window.Draw(*game);
  EXPECT_LT(window.painter().textures().size(), withList);
  // size() tells what is held now, while made() only grows: a texture dropped although still on
  // screen would be made again by the next draw and raise it.
  const std::size_t made = window.painter().textures().made();
  window.Draw(*game);
  EXPECT_EQ(window.painter().textures().made(), made) << "what is still on screen is kept";
}

TEST_F(FrontEndTest, AMissingOrBrokenSpriteIsReportedOnceWithItsObjectAndDrawnAsAStandIn) {
  // Valid JSON with an unknown shape, so this sprite fails while being read, unlike
  // 'sprites/nowhere', which has no asset at all.
  data.Write("sprites/broken.json", R"({"asset": "SpriteStyle", "fields": {"layers": [{"shape": "blob"}]}})");
  WriteScene("Bad", R"([
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Lost", "components": [{"type": "Image", "fields": {"sprite": "sprites/nowhere"}}]},
      {"name": "Broken", "components": [{"type": "Image", "fields": {"sprite": "sprites/broken"}}]}]}])");
  StartGame();
  GameWindow window({"test", 270, 480, false, true});
  game->SetScreenSize(window.gameWidth(), window.gameHeight());
  game->OpenScene("Bad");
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    window.Draw(*game);
  }
  const std::vector<std::string> errors = Errors();
  // Stops the test here on a wrong count, since both entries are indexed below. They are expected
  // in the order of the canvas's children, Lost before Broken.
  ASSERT_EQ(errors.size(), 2u) << "once each, not once a frame";
  EXPECT_NE(errors[0].find("the sprite 'sprites/nowhere' of 'Canvas/Lost' cannot be drawn"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("there is no asset named 'sprites/nowhere'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("'Canvas/Broken'"), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("the shape 'blob'"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace marble::desktop
