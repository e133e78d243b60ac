// The gameplay panel's settings and hint buttons, with the ads manager stood in for.
#include "ui/panel_game_play.h"

#include <gtest/gtest.h>

#include "hints/hint_manager.h"
#include "platform/remote_config.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/scene_paths.h"
#include "tests/support/stand_in_services.h"

namespace marble {
namespace {

using testing::scene::kDark;
using testing::scene::kHand;
using testing::scene::kHintButton;
using testing::scene::kNext;

constexpr const char* kPanel = "Canvas/PanelGamePlay";
constexpr const char* kSettingButton = "Canvas/PanelGamePlay/BtnSetting";
constexpr const char* kSettings = "Canvas/PanelSetting";

// Puts a recording ads manager into the opened scene and reads the outcome from three places: the
// names of the calls it received, the analytics trace and the state of the panel.
class PanelGamePlayTest : public testing::GameSceneFixture {
 protected:
  // Opens the game at this level number with the stand-in ads manager in the scene.
  void OpenAtLevel(int number, int variant = 0) {
    StartGame();
    GameData::HighestQuizText = number;
    // Keeps the template index between 0 and 2 whatever the level number: level 5 opens template
    // 1, level 9 template 2.
    GameData::HighestQuiz = (number - 1) % 3;
    GameData::TestRewardAds6 = variant;
    // No frame may run yet: the panel's first frame already calls the ads manager, so the recorder
    // has to be in place before Frames(2).
    OpenGame(false);
    ads = &testing::RecordingAds::Add();
    Frames(2);  // the panel's first frame, then the level's
  }
  PanelGamePlay& panel() const { return Get<PanelGamePlay>(kPanel); }
  // A missing hint manager counts as no hint granted.
  bool hintGranted() const { return HintManager::Instance() && HintManager::Instance()->isHint; }
  // Counts from the last OpenAtLevel, which adds a new recorder; the 0 or 1 expected for each case
  // below relies on that.
  int videosAsked() const { return static_cast<int>(std::count(ads->calls.begin(), ads->calls.end(), "ShowVideoReward")); }
  // Events without a name are passed over before the name is read.
  std::vector<std::string> rewardEvents() const {
    std::vector<std::string> names;
    for (const auto& event : trace.Of("analytics"))
      if (event.contains("name") && std::string(event["name"]).starts_with("ads_reward")) names.push_back(event["name"]);
    return names;
  }
  // Goes through the pointer at the button's place on the screen, so anything lying over the
  // button can take the tap; Click() addresses the button directly.
  void Tap(const std::string& path) {
    const engine::Vec2 centre = Get<engine::Button>(path).CenterOnScreen();
    game->PointerDown(centre);
    game->PointerUp(centre);
    Frames(1);
  }
  // The 2.1 s outlast the delay between the win and the win panel, whose next button is then
  // pressed.
  void WinAndGoOn() {
    Win();
    Seconds(2.1);
    Get<engine::Button>(kNext).Click();
    Frames(1);
  }
  testing::RecordingAds* ads = nullptr;
};

TEST_F(PanelGamePlayTest, FirstFrameStartsTheBanner) {
  OpenAtLevel(2);
  EXPECT_EQ(ads->calls, std::vector<std::string>{"showBanner"});
}

TEST_F(PanelGamePlayTest, FreeHintsFollowTheVariantAndTheLevelNumber) {
  // Variant and level number decide together: level 5 is free under variant 0, costs a video under
  // 1 and gives nothing under 2.
  enum Outcome { Free, Video, Nothing };
  struct Case {
    int variant, level;
    Outcome outcome;
  } cases[] = {
      {0, 1, Video}, {0, 3, Free},    {0, 5, Free},    {0, 6, Video},    //
      {1, 1, Video}, {1, 3, Free},    {1, 5, Video},   {1, 6, Free},     //
      {2, 1, Nothing}, {2, 3, Nothing}, {2, 5, Nothing}, {2, 6, Nothing},
  };
  for (const Case& c : cases) {
    OpenAtLevel(c.level, c.variant);
    controller().isOnSetting = true;  // as under the level-3 tutorial or the rate prompt
    panel().Hint();
    const std::string label = "variant " + std::to_string(c.variant) + " level " + std::to_string(c.level);
    EXPECT_FALSE(controller().isOnSetting) << label;
    EXPECT_EQ(hintGranted(), c.outcome == Free) << label;
    EXPECT_EQ(videosAsked(), c.outcome == Video ? 1 : 0) << label;
    // A free hint hides the button at once, while a video that was asked for but not yet answered
    // leaves it up. Level 1 is left out of this check.
    if (c.level != 1) {
      EXPECT_EQ(shown(kHintButton), c.outcome != Free) << label;
    }
  }
}

TEST_F(PanelGamePlayTest, TheHintButtonEndsTheLevelThreeTutorialWithAFreeHint) {
  OpenAtLevel(3);
  // By 3.1 s the tutorial is up and holds the pieces; the two asserts make sure of it, as the
  // checks after the tap would prove nothing otherwise.
  Seconds(3.1);
  ASSERT_TRUE(shown(kDark));
  ASSERT_TRUE(controller().isOnSetting);
  Tap(kHintButton);
  EXPECT_FALSE(shown(kHand));
  EXPECT_FALSE(shown(kDark));
  EXPECT_FALSE(controller().isOnSetting);
  EXPECT_TRUE(hintGranted());
  EXPECT_FALSE(shown(kHintButton));
  EXPECT_EQ(videosAsked(), 0);
}

TEST_F(PanelGamePlayTest, AVideoPaysOnlyWhenItSaysTrue) {
  OpenAtLevel(9, 0);
  // Index 8 gives 8 + 1 = 9, written as 009 at the end of the event name.
  GameData::HighestQuiz = 8;  // the event names the template index + 1
  Get<engine::Button>(kHintButton).Click();
  ASSERT_EQ(videosAsked(), 1);
  // One request is answered twice: the false answer must leave everything as it was, so that the
  // true one still finds the button and pays.
  ads->Answer(false);
  EXPECT_TRUE(shown(kHintButton)) << "a failed video leaves the button for another try";
  EXPECT_FALSE(hintGranted());
  EXPECT_TRUE(rewardEvents().empty());
  ads->Answer(true);
  EXPECT_FALSE(shown(kHintButton));
  EXPECT_TRUE(hintGranted());
  EXPECT_EQ(ads->calls.back(), "LoadRewardedAd");
  EXPECT_EQ(rewardEvents(), std::vector<std::string>{"ads_reward_show_version_105_009"});
}

TEST_F(PanelGamePlayTest, DuringTheWinDelayTheHintButtonDoesNothing) {
  OpenAtLevel(2);
  Win();
  // Elsewhere Hint() clears isOnSetting; finding it still set here shows that the call did
  // nothing.
  panel().Hint();
  EXPECT_TRUE(controller().isOnSetting);
  EXPECT_EQ(videosAsked(), 0);
}

// The reward goes to the level on screen when the answer comes, not to the one that asked: level 6
// asks and level 7 gets the hint.
TEST_F(PanelGamePlayTest, ARewardArrivingAfterTheNextLevelLandsOnTheNewLevel) {
  OpenAtLevel(6, 0);
  panel().Hint();
  ASSERT_EQ(videosAsked(), 1);
  WinAndGoOn();
  ASSERT_EQ(GameData::HighestQuizText, 7);
  ASSERT_TRUE(shown(kHintButton));
  ads->Answer(true);
  EXPECT_TRUE(hintGranted()) << "the new level's hint";
  EXPECT_FALSE(shown(kHintButton));
}

TEST_F(PanelGamePlayTest, ARewardAfterThePanelIsGoneIsDropped) {
  OpenAtLevel(2);
  panel().Hint();
  // The handler is copied out first and called after the frame that completes the destruction. The
  // recorded calls are cleared in between, so that only what the late answer causes would count.
  const ads::RewardHandler handler = ads->onComplete;
  Destroy(panel());
  Frames(1);
  ads->calls.clear();
  handler(true);
  EXPECT_TRUE(ads->calls.empty());
  EXPECT_FALSE(hintGranted());
}

TEST_F(PanelGamePlayTest, TheSettingsButtonBlocksThePiecesUnderTheSettingsPanel) {
  OpenAtLevel(2);
  Tap(kSettingButton);
  EXPECT_TRUE(shown(kSettings));
  EXPECT_TRUE(controller().isOnSetting);
  EXPECT_EQ(trace.Of("sound").back()["clip"], "sounds/button");
}

// The remote values are set before the scene opens. "7" parses and reaches both the panel and
// GameData; "abc" does not, so the panel's field reads 0 while the stored 4 stays. A key never
// fetched behaves the same way, so a 0 in these fields is not written to GameData.
TEST_F(PanelGamePlayTest, RemoteValuesAreStoredOnlyWhenTheyParse) {
  StartGame();
  GameData::TimeInterAds = 4;
  GameData::TestRewardAds6 = 1;
  engine::RemoteConfig& remote = game->Service<engine::RemoteConfig>();
  remote.SetActive("timeHintHand", "7");
  remote.SetActive("cappingInterAds", "abc");
  OpenGame();
  EXPECT_EQ(panel().xData, 7);
  EXPECT_EQ(GameData::TimeHintHand, 7);
  EXPECT_EQ(panel().yData, 0);
  EXPECT_EQ(GameData::TimeInterAds, 4);
  EXPECT_EQ(panel().eData, 0) << "nothing fetched for the variant";
  EXPECT_EQ(GameData::TestRewardAds6, 1);
}

// Leaving level 3 through the level list or a restart takes the tutorial down with it.
TEST_F(PanelGamePlayTest, ChoosingOrRestartingALevelEndsTheTutorial) {
  for (const bool choose : {true, false}) {
    OpenAtLevel(3);
    Seconds(3.1);
    ASSERT_TRUE(shown(kDark));
    if (choose)
      controller().ChooseLevel(1);
    else
      controller().restartGame(ui().currentQuiz);
    // No frame runs between the call and these checks, so the tutorial has to come down within the
    // call itself.
    EXPECT_FALSE(shown(kDark)) << choose;
    EXPECT_FALSE(shown(kHand)) << choose;
  }
}

TEST_F(PanelGamePlayTest, ALevelLeftBeforeItsTutorialNeverShowsIt) {
  OpenAtLevel(3);
  // The level is left after 1 s; the 3 s that follow make 4 s in all, past the 3.1 s by which the
  // tutorial is up in the tests above.
  Seconds(1);
  controller().ChooseLevel(1);
  // Cleared by hand, so that a tutorial starting late would be caught setting it again.
  controller().isOnSetting = false;
  Seconds(3);
  EXPECT_FALSE(shown(kDark));
  EXPECT_FALSE(controller().isOnSetting);
}

}  // namespace
}  // namespace marble
