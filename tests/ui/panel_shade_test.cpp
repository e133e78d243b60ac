// Every panel shown over the game holds it: a tap anywhere on a panel's shade reaches neither the
// gameplay buttons nor the level's pieces beneath.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_scene_fixture.h"

namespace marble {
namespace {

class PanelShadeTest : public testing::GameSceneFixture {
 protected:
  void TapScreen(Vec2 screen) {
    game->PointerDown(screen);
    game->PointerUp(screen);
    Frames(1);
  }
};

TEST_F(PanelShadeTest, ATapOnAnyPanelsShadeReachesNoButtonOrPieceBeneath) {
  OpenGame();
  // The settings button sits top left; the level's piece is moved to the bottom-left corner,
  // where no panel has a card.
  const Vec2 settingsButton = Get<Button>("Canvas/PanelGamePlay/BtnSetting").CenterOnScreen();
  const Vec2 corner{settingsButton.x, static_cast<float>(game->screenHeight()) - settingsButton.y};
  const Vec3 world = Camera::main()->ScreenToWorldPoint({corner.x, corner.y, 0});
  controller().listLevelObject.back()->transform().Find("Piece")->SetPosition({world.x, world.y, 0});

  for (const char* panel : {"Canvas/PanelWin", "Canvas/PanelSetting", "Canvas/PanelLanguages",
                            "Canvas/PanelListLevel", "Canvas/PanelRate", "Canvas/PanelConnectInternet"}) {
    SCOPED_TRACE(panel);
    // The no-internet panel stays up only while the network is down; online, its own check closes it.
    network->SetOnline(std::string(panel) != "Canvas/PanelConnectInternet");
    ObjectAt(panel).SetActive(true);
    trace.events.clear();
    TapScreen(settingsButton);
    TapScreen(corner);
    EXPECT_TRUE(trace.Of("click").empty()) << trace.Of("click").front().dump();
    EXPECT_FALSE(controller().IsLevelWon()) << "the piece took the tap";
    ObjectAt(panel).SetActive(false);
  }
  // With every panel closed the same taps reach them.
  network->SetOnline(true);
  ui().CheckInter2();
  TapScreen(corner);
  EXPECT_TRUE(controller().IsLevelWon());
}

}  // namespace
}  // namespace marble
