/*
 * Checks the controller through scenes opened on prepared stored values: which panels GetPanel
 * shows and hides, what is taken over at creation, which fonts a language gets, when the
 * interstitial capping flag rises, and how the internet check blocks input. Values the controller
 * reads at creation are stored between StartGame and opening the scene. The capping tests run game
 * time forward with Seconds and read the flag on RootManager, where the controller's routine
 * leaves its result.
 */
#include "ui/ui_controller.h"

#include <gtest/gtest.h>

#include "core/root_manager.h"
#include "tests/support/game_scene_fixture.h"

namespace marble {
namespace {

class UiControllerTest : public testing::GameSceneFixture {};

// A registry of three entries, two of them of one kind.
TEST_F(UiControllerTest, GetPanelShowsEveryEntryOfTheKindAndHidesTheCurrentOne) {
  WriteScene("Panels", R"([
    {"name": "RootManager", "components": [{"type": "RootManager"}]},
    {"name": "Question", "id": "q", "components": [{"type": "RichTextLabel"}]},
    {"name": "A", "id": "a", "active": false}, {"name": "B", "id": "b", "active": false},
    {"name": "C", "id": "c", "active": false},
    {"name": "Ui", "components": [{"type": "UiController", "fields": {
      "panelList": [{"panelInfo": 1, "panelGo": "a"}, {"panelInfo": 2, "panelGo": "b"}, {"panelInfo": 2, "panelGo": "c"}],
      "text_Quest": "q", "Russian": "fonts/Russian", "SRN": "fonts/SRN", "Baloo": "fonts/Baloo"}}]}])");
  StartGame();
  game->OpenScene("Panels");
  UiController& ui = UiController::Instance();

  EXPECT_EQ(ui.GetPanel(PanelInfo::PanelSetting), &ObjectAt("A"));
  EXPECT_TRUE(ObjectAt("A").activeSelf());

  // Both entries of kind 2 are shown, in list order B then C, which is why C ends up current; A is
  // hidden because it was current until now.
  GameObject* current = ui.GetPanel(PanelInfo::PanelWin);
  EXPECT_EQ(current, &ObjectAt("C")) << "the last entry of the kind becomes current";
  EXPECT_FALSE(ObjectAt("A").activeSelf());
  EXPECT_TRUE(ObjectAt("B").activeSelf() && ObjectAt("C").activeSelf());

  current = ui.GetPanel(PanelInfo::PanelRate);  // no entry of this kind
  EXPECT_EQ(current, &ObjectAt("C"));
  EXPECT_FALSE(ObjectAt("C").activeSelf()) << "the current panel comes back hidden";
  EXPECT_TRUE(ObjectAt("B").activeSelf()) << "only the current one is hidden";
}

TEST_F(UiControllerTest, CreationTakesTheStoredLevelAndSetsSixtyFramesASecond) {
  for (int stored : {0, 7}) {
    StartGame();
    // Stored before the scene opens, since the controller copies the level when it is created.
    GameData::HighestQuiz = stored;
    game->OpenScene("MainMenu");
    EXPECT_EQ(ui().currentQuiz, stored);
    EXPECT_EQ(Application::targetFrameRate(), 60);
  }
}

TEST_F(UiControllerTest, OnlyRussianUsesTheRussianFont) {
  // 9 is no language index at all and must fall to the same fonts as the four languages other than
  // Russian.
  for (int language : {0, 1, 2, 3, 4, 9}) {
    StartGame();
    GameData::Language = language;
    game->OpenScene("MainMenu");
    const bool russian = language == 3;
    EXPECT_EQ(label("Canvas/PanelGamePlay/LevelLabel").font().name(), russian ? "fonts/Russian" : "fonts/SRN") << language;
    EXPECT_EQ(label("Canvas/PanelWin/Card/Title").font().name(), russian ? "fonts/Russian" : "fonts/SRN") << language;
    EXPECT_EQ(label("Canvas/PanelGamePlay/QuestionLabel").font().name(), russian ? "fonts/Russian" : "fonts/Baloo")
        << language;
  }
}

// The capping flag over time for a stored limit, with the routine started on the first frame.
TEST_F(UiControllerTest, CappingRaisesTheFlagWhenTheCountReachesTheLimit) {
  // The figures fit a count that is 2 on the first frame and grows by one a second: a limit of 2
  // is met at once and 5 after three seconds, while 0 and 1 are already passed and never met, so
  // the count has to equal the limit.
  struct Case {
    int limit;
    double risesAfter;  // seconds after the first frame; negative: never
  } cases[] = {{0, -1}, {1, -1}, {2, 0}, {5, 3}};
  for (const Case& c : cases) {
    StartGame();
    GameData::TimeInterAds = c.limit;
    OpenGame();
    if (c.risesAfter < 0) {
      Seconds(10);
      EXPECT_FALSE(RootManager::Instance->isCapInter) << c.limit;
      continue;
    }
    if (c.risesAfter > 0) {
      // Brackets the moment: for a limit of 5 the flag is still down at 2.9 seconds and up at 3.1.
      Seconds(c.risesAfter - 0.1);
      EXPECT_FALSE(RootManager::Instance->isCapInter) << c.limit;
    }
    Seconds(0.2);
    EXPECT_TRUE(RootManager::Instance->isCapInter) << c.limit;
  }
}

TEST_F(UiControllerTest, ADismissedInterstitialRestartsTheCappingTimer) {
  StartGame();
  GameData::TimeInterAds = 5;
  OpenGame();
  Seconds(4);
  ASSERT_TRUE(RootManager::Instance->isCapInter);
  // Drops the flag at once and counts from the beginning, so a limit of 5 again takes three
  // seconds.
  ui().CappingInter();
  EXPECT_FALSE(RootManager::Instance->isCapInter);
  Seconds(2.9);
  EXPECT_FALSE(RootManager::Instance->isCapInter);
  Seconds(0.2);
  EXPECT_TRUE(RootManager::Instance->isCapInter);
}

TEST_F(UiControllerTest, ALimitChangedWhileCountingTakesEffectOnTheNextStep) {
  StartGame();
  GameData::TimeInterAds = 10;
  OpenGame();
  Seconds(1.5);
  GameData::TimeInterAds = 4;  // the count is 3 by now; the next step makes it 4
  Seconds(1);
  // Under the old limit of 10 the flag would need eight seconds, so at 2.5 it can only come from
  // the new one.
  EXPECT_TRUE(RootManager::Instance->isCapInter);
}

TEST_F(UiControllerTest, InternetCheckBlocksInputWhileOfflineEvenWithNoPanelOpen) {
  OpenGame();
  network->SetOnline(false);
  ui().CheckInter2();
  EXPECT_TRUE(shown("Canvas/PanelConnectInternet"));
  EXPECT_TRUE(controller().isOnSetting);
  network->SetOnline(true);
  // Coming back online clears the flag even when something other than the internet check set it.
  controller().isOnSetting = true;  // as another panel would have set it
  ui().CheckInter2();
  EXPECT_FALSE(shown("Canvas/PanelConnectInternet"));
  EXPECT_FALSE(controller().isOnSetting);
}

}  // namespace
}  // namespace marble
