// The game screen on every shape it is made for, from a 3:4 tablet to a 9:21 phone: each button of
// the game screen and of every panel lies whole on the screen and takes a click where it is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/game_data.h"
#include "tests/support/game_scene_fixture.h"

namespace marble {
namespace {

struct ScreenSize {
  int width, height;
};

class ScreenShapesTest : public testing::GameSceneFixture {
 protected:
  // The live buttons under `path`, found anew (a panel may make its buttons when it opens).
  std::vector<engine::Button*> ButtonsUnder(const std::string& path) const {
    std::vector<engine::Button*> found;
    for (engine::Button* b : game->FindObjectsOfType<engine::Button>())
      if (b->gameObject().Path().rfind(path + "/", 0) == 0) found.push_back(b);
    return found;
  }

  // Checks the button lies on screen, and that a press and a release at its centre click it.
  void ExpectOnScreenAndClickable(const std::string& panel, const std::string& path, const ScreenSize& s) {
    engine::Button* button = nullptr;
    for (engine::Button* b : ButtonsUnder(panel))
      if (b->gameObject().Path() == path) button = b;
    ASSERT_NE(button, nullptr) << path << " is not shown";
    const engine::Canvas& canvas = *button->canvas();
    const engine::Vec3 own = button->transform().lossyScale(), outer = canvas.transform().lossyScale();
    const float halfW = button->size.x * own.x / outer.x * canvas.PixelsPerUnit() / 2;
    const float halfH = button->size.y * own.y / outer.y * canvas.PixelsPerUnit() / 2;
    const engine::Vec2 c = button->CenterOnScreen();
    constexpr float kRounding = 0.5f;
    EXPECT_GE(c.x - halfW, -kRounding) << path << " sticks out on the left";
    EXPECT_LE(c.x + halfW, s.width + kRounding) << path << " sticks out on the right";
    EXPECT_GE(c.y - halfH, -kRounding) << path << " sticks out at the bottom";
    EXPECT_LE(c.y + halfH, s.height + kRounding) << path << " sticks out at the top";
    if (!button->interactable) return;
    trace.events.clear();
    game->PointerDown(c);
    game->PointerUp(c);
    Frames(1);
    bool clicked = false;
    for (const auto& click : trace.Of("click")) clicked = clicked || click["path"] == path;
    EXPECT_TRUE(clicked) << path << " does not take a click at its centre";
  }

  // Shows the panel (none for the game screen alone) and checks each of its buttons in turn, each
  // on a panel freshly opened, since a click may close it or move on.
  void CheckPanel(const std::string& panel, const ScreenSize& s) {
    // Only this panel open: one that the last click opened would lie on top of it.
    auto show = [&] {
      CloseEveryPanel();
      if (panel != "Canvas/PanelGamePlay") ObjectAt(panel).SetActive(true);
      Frames(1);
    };
    show();
    std::vector<std::string> paths;
    for (engine::Button* b : ButtonsUnder(panel)) paths.push_back(b->gameObject().Path());
    EXPECT_FALSE(paths.empty()) << panel << " shows no button";
    for (const std::string& path : paths) {
      show();
      ExpectOnScreenAndClickable(panel, path, s);
    }
    CloseEveryPanel();
    Frames(1);
  }

  void CloseEveryPanel() {
    for (const char* open : {"Canvas/PanelWin", "Canvas/PanelSetting", "Canvas/PanelLanguages", "Canvas/PanelListLevel",
                             "Canvas/PanelRate", "Canvas/PanelConnectInternet", "Canvas/PanelGamePlay/PanelDark"})
      ObjectAt(open).SetActive(false);
  }
};

TEST_F(ScreenShapesTest, EveryButtonLiesWholeOnScreenAndClicksOnEveryShapeFromThreeByFourToNineByTwentyOne) {
  UseTapLevels(40);  // more than a page of the level list
  for (const ScreenSize& s : {ScreenSize{1536, 2048}, ScreenSize{810, 1080}, ScreenSize{1080, 1920}, ScreenSize{540, 960},
                              ScreenSize{460, 1000}, ScreenSize{1080, 2400}, ScreenSize{900, 2100}, ScreenSize{600, 1400}}) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    for (const char* panel : {"Canvas/PanelGamePlay", "Canvas/PanelWin", "Canvas/PanelSetting", "Canvas/PanelLanguages",
                              "Canvas/PanelListLevel", "Canvas/PanelRate"}) {
      SCOPED_TRACE(panel);
      // A fresh game for each panel: a click may start what holds the screen (a video, a dialog).
      StartGame();
      GameData::HighestQuizText = 4;  // past level 1, which has no hint button
      GameData::HighestQuiz = 3;
      game->SetScreenSize(s.width, s.height);
      OpenGame();
      Frames(2);
      CheckPanel(panel, s);
    }
  }
}

TEST_F(ScreenShapesTest, TheGearAndTheHintButtonKeepToTheirCornersAndTheQuestionToTheWidth) {
  for (const ScreenSize& s : {ScreenSize{1536, 2048}, ScreenSize{1080, 1920}, ScreenSize{900, 2100}}) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    StartGame();
    GameData::HighestQuizText = 4;  // the hint button shows from level 2 on
    game->SetScreenSize(s.width, s.height);
    OpenGame();
    Frames(2);
    const float ppu = Get<engine::Canvas>("Canvas").PixelsPerUnit();
    const engine::Vec2 gear = Get<engine::Button>("Canvas/PanelGamePlay/BtnSetting").CenterOnScreen();
    const engine::Vec2 hint = Get<engine::Button>("Canvas/PanelGamePlay/BtnHint").CenterOnScreen();
    // 100 reference units from the side and the top edge, as on the 9:16 screen the layout was made on.
    EXPECT_NEAR(gear.x / ppu, 100, 1);
    EXPECT_NEAR((s.width - hint.x) / ppu, 100, 1);
    EXPECT_NEAR((s.height - gear.y) / ppu, 100, 1);
    const auto& question = label("Canvas/PanelGamePlay/QuestionLabel");
    EXPECT_NEAR((s.width / ppu - question.size.x) / 2, 50, 1) << "the question keeps 50 units from each side";
  }
}

}  // namespace
}  // namespace marble
