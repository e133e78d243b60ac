/*
 * Plays whole levels in a running game scene and checks what the player would see and what the
 * services receive. A test that needs stored progress or settings calls StartGame, writes
 * GameData, and only then opens the game, because the start sequence reads those values. Simulated
 * time moves only through Seconds and Frames, so delays can be checked just before and just after
 * their moment. Results are read back from scene objects, the controller's input flag isOnSetting,
 * and the trace, which keeps growing through a test.
 */
#include "core/game_controller.h"

#include <gtest/gtest.h>

#include "core/root_manager.h"
#include "hints/hint_manager.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/scene_paths.h"
#include "tests/support/stand_in_services.h"

namespace marble {
namespace {

using testing::scene::kDark;
using testing::scene::kHand;
using testing::scene::kHintButton;
using testing::scene::kNext;

using testing::GameSceneFixture;

constexpr const char* kWinPanel = "Canvas/PanelWin";
constexpr const char* kRatePanel = "Canvas/PanelRate";
constexpr const char* kNoInternet = "Canvas/PanelConnectInternet";

class GameControllerTest : public GameSceneFixture {
 protected:
  // Starts the game at this level number (template index number - 1).
  void OpenAtLevel(int number) {
    // StartGame comes first so that there is a store to write to. A test may already have called
    // it to set other values; those survive this second start.
    StartGame();
    GameData::HighestQuizText = number;
    // The template index wraps after three while the number does not: level 5 uses template (5 -
    // 1) % 3 = 1 but is still labelled 5.
    GameData::HighestQuiz = (number - 1) % 3;
    OpenGame();
  }
  std::string hintPicture() const { return Get<Image>(kHintButton).sprite(); }
  // The analytics events the game sent through the analytics component of the first scene.
  std::vector<std::string> levelEvents() const {
    std::vector<std::string> names;
    // Entries without a name are passed over; the rest keep the order in which they were sent.
    for (const auto& event : trace.Of("analytics"))
      if (event.contains("name")) names.push_back(event["name"]);
    return names;
  }
  // Wins, waits for the win panel and presses its button.
  void WinAndGoOn() {
    Win();
    // The win panel opens two seconds after the win, so 2.1 leaves a small margin.
    Seconds(2.1);
    // A failed ASSERT only leaves this helper, not the calling test, which would run on with the
    // level unchanged.
    ASSERT_TRUE(shown(kWinPanel));
    Get<Button>(kNext).Click();
    Frames(1);
  }
};

TEST_F(GameControllerTest, FreshInstallStartsLevelOneWithTheHintButtonHiddenAndNoHand) {
  OpenGame();
  // An empty store reads 0 here, so the 1 comes from opening the game.
  EXPECT_EQ(GameData::HighestQuizText, 1);
  EXPECT_FALSE(shown(kHintButton));
  EXPECT_EQ(hintPicture(), "sprites/hint_video");
  EXPECT_EQ(spawnedLevel(), "Level0");
  EXPECT_EQ(question(), "en 0");
  EXPECT_EQ(levelLabel(), "Level 1");
  GameData::TimeHintHand = 4;  // level 1 never starts the timed hand, whatever the remote value
  // An ordinary level would show the hand after 4 - 2 = 2 seconds, so ten seconds are ample to
  // prove it stays away.
  Seconds(10);
  EXPECT_FALSE(shown(kHand));
  EXPECT_FALSE(controller().isOnSetting);
}

// The timed hand on an ordinary level: shown TimeHintHand - 2 seconds after the start.
TEST_F(GameControllerTest, TimedHandFollowsTheStoredIdleTime) {
  struct Case {
    int timeHintHand;
    // The delay is the stored time less 2: 5 gives 3 seconds and 2 shows the hand at once, while 1
    // and 0 would fall below zero and switch it off.
    double shownAfter;  // negative: never
  } cases[] = {{5, 3}, {2, 0}, {8, 6}, {1, -1}, {0, -1}};
  for (const Case& c : cases) {
    StartGame();
    // Written before OpenAtLevel because the scene takes the delay when it opens.
    GameData::TimeHintHand = c.timeHintHand;
    OpenAtLevel(2);
    if (c.shownAfter < 0) {
      // Twelve seconds is twice the longest delay in the table.
      Seconds(12);
      EXPECT_FALSE(shown(kHand)) << c.timeHintHand;
      continue;
    }
    if (c.shownAfter > 0) {
      // Stops 0.1 seconds short of the moment; the 0.2 below then ends 0.1 past it, for example
      // 2.9 and 3.1 for a stored 5.
      Seconds(c.shownAfter - 0.1);
      EXPECT_FALSE(shown(kHand)) << c.timeHintHand;
    }
    Seconds(0.2);
    EXPECT_TRUE(shown(kHand)) << c.timeHintHand;
    EXPECT_FALSE(controller().isOnSetting) << "the timed hand does not block input";
  }
}

// This tutorial hand has its own three-second delay and does not need TimeHintHand, which stays
// unset here. Unlike the timed hand it blocks input, but only from the moment it appears.
TEST_F(GameControllerTest, LevelThreeDarkensTheScreenAndShowsTheHandAfterThreeSeconds) {
  OpenAtLevel(3);
  EXPECT_EQ(hintPicture(), "sprites/hint_free");
  Seconds(2.9);
  EXPECT_FALSE(shown(kHand));
  EXPECT_FALSE(controller().isOnSetting);
  Seconds(0.2);
  EXPECT_TRUE(shown(kHand));
  EXPECT_TRUE(shown(kDark));
  EXPECT_TRUE(controller().isOnSetting);
}

// The win comes at 1 second and the panel wait ends at 3.1, so by the last checks, at about 4.1, a
// tutorial still pending from level 3 would have shown its hand over level 4.
TEST_F(GameControllerTest, LevelThreeWonBeforeTheTutorialNeverShowsIt) {
  OpenAtLevel(3);
  Seconds(1);
  WinAndGoOn();  // on into level 4 before the tutorial's three seconds are up
  Seconds(1);
  EXPECT_FALSE(shown(kHand));
  EXPECT_FALSE(shown(kDark));
  EXPECT_FALSE(controller().isOnSetting);
}

TEST_F(GameControllerTest, WinBlocksInputPlaysTheFeedbackAndOpensTheWinPanelTwoSecondsLater) {
  StartGame();
  // Puts the timed hand at 3 seconds, after the win at 1 second, so it is still pending when the
  // level is won.
  GameData::TimeHintHand = 5;
  OpenAtLevel(2);
  Seconds(1);
  Win();
  EXPECT_TRUE(controller().isOnSetting);
  EXPECT_TRUE(shown("WinEffect"));
  // The counts are asserted, not just expected, so that the [0] reads below never touch an empty
  // list.
  ASSERT_EQ(trace.Of("particles").size(), 1u);
  ASSERT_EQ(trace.Of("vibrate").size(), 1u);
  EXPECT_EQ(trace.Of("vibrate")[0]["ms"], 500);
  ASSERT_EQ(trace.Of("sound").size(), 1u);
  EXPECT_EQ(trace.Of("sound")[0]["clip"], "sounds/win");
  Seconds(1.9);
  EXPECT_FALSE(shown(kWinPanel));
  Seconds(0.2);
  EXPECT_TRUE(shown(kWinPanel));
  // By now about eight seconds have passed since the start, well beyond the hand's three.
  Seconds(5);
  EXPECT_FALSE(shown(kHand)) << "the win ended the timed hand";
}

// The setting silences only the vibration; the win sound must still be played.
TEST_F(GameControllerTest, WinWithVibrationOffDoesNotVibrate) {
  StartGame();
  GameData::Vibrate = false;
  OpenGame();
  Win();
  EXPECT_TRUE(trace.Of("vibrate").empty());
  EXPECT_EQ(trace.Of("sound").size(), 1u);
}

TEST_F(GameControllerTest, TheWinIsTakenOncePerSpawnedLevel) {
  OpenGame();
  Win();
  Win();  // two pieces arriving at the goal in the same frame
  Seconds(2.1);
  // The trace is not cleared in this test, so the counts add up: 1 after the doubled win, 2 after
  // the next level, 3 after the restart.
  EXPECT_EQ(trace.Of("vibrate").size(), 1u);
  EXPECT_EQ(trace.Of("sound").size(), 1u);
  Get<Button>(kNext).Click();
  Frames(1);
  Win();
  EXPECT_EQ(trace.Of("vibrate").size(), 2u) << "the next level can be won again";
  // Restarting the same index spawns the level anew, which is what makes it winnable again.
  controller().restartGame(ui().currentQuiz);
  Win();
  EXPECT_EQ(trace.Of("vibrate").size(), 3u) << "and so can a restarted one";
}

TEST_F(GameControllerTest, NextLevelRaisesTheNumberAndSpawnsTheNextTemplate) {
  OpenGame();
  WinAndGoOn();
  // Number and index move together but are separate values: the number goes from 1 to 2, the index
  // from 0 to 1.
  EXPECT_EQ(GameData::HighestQuizText, 2);
  EXPECT_EQ(GameData::HighestQuiz, 1);
  EXPECT_EQ(ui().currentQuiz, 1);
  EXPECT_EQ(spawnedLevel(), "Level1");
  EXPECT_EQ(controller().listLevelObject.size(), 1u);
  EXPECT_EQ(game->FindByPath("Levels/Level0", true), nullptr) << "the old level is gone";
  EXPECT_EQ(question(), "en 1");
  EXPECT_EQ(levelLabel(), "Level 2");
  EXPECT_TRUE(shown(kHintButton));
  EXPECT_FALSE(shown(kWinPanel));
  EXPECT_FALSE(shown("WinEffect"));
  EXPECT_FALSE(controller().isOnSetting);
}

TEST_F(GameControllerTest, InterstitialsAreAskedForFromLevelThreeOnAndLoadedAtEveryNextLevel) {
  OpenGame(false);
  testing::RecordingAds& ads = testing::RecordingAds::Add();
  Frames(1);
  // Cleared so that the lists below hold only what going on to the next level asks for.
  ads.calls.clear();  // the gameplay panel's banner
  // Each row is the full list of calls so far, not just the new ones. The third win adds the show
  // before the load, so the interstitial already loaded is used before another is requested.
  const std::vector<std::string> expected[] = {
      {"LoadInter"},                                              // won level 1
      {"LoadInter", "LoadInter"},                                 // won level 2
      {"LoadInter", "LoadInter", "showIntertital", "LoadInter"},  // won level 3
  };
  for (const auto& calls : expected) {
    WinAndGoOn();
    EXPECT_EQ(ads.calls, calls) << "level number " << GameData::HighestQuizText;
  }
}

TEST_F(GameControllerTest, RatePromptOpensAtLevelFive) {
  // On start the input stays blocked until the prompt is closed.
  OpenAtLevel(5);
  EXPECT_TRUE(shown(kRatePanel));
  EXPECT_TRUE(controller().isOnSetting);
  // Time alone must not lift the block; only closing the prompt does.
  Seconds(3);
  EXPECT_TRUE(controller().isOnSetting);
  Get<Button>("Canvas/PanelRate/Card/BtnLater").Click();
  EXPECT_FALSE(shown(kRatePanel));
  EXPECT_FALSE(controller().isOnSetting) << "closing the prompt online gives the level back";
}

// Reaching level 5 by winning differs from starting there: going on to the next level also runs
// the connection check, and when online that check clears isOnSetting although the prompt is still
// open.
TEST_F(GameControllerTest, RatePromptThroughNextLevelIsOpenButTheInternetCheckUnblocksInput) {
  OpenAtLevel(4);
  EXPECT_FALSE(shown(kRatePanel));
  WinAndGoOn();
  EXPECT_EQ(GameData::HighestQuizText, 5);
  EXPECT_TRUE(shown(kRatePanel));
  EXPECT_FALSE(controller().isOnSetting);
}

TEST_F(GameControllerTest, OfflineNextLevelShowsTheNoInternetPanelUntilTheNetworkReturns) {
  OpenGame();
  network->SetOnline(false);
  WinAndGoOn();
  EXPECT_TRUE(shown(kNoInternet));
  EXPECT_TRUE(controller().isOnSetting);
  network->SetOnline(true);
  // The check is run by hand after the network is back; a successful one closes the panel and
  // frees the input together.
  ui().CheckInter2();
  EXPECT_FALSE(shown(kNoInternet));
  EXPECT_FALSE(controller().isOnSetting);
}

TEST_F(GameControllerTest, LevelEventsNameTheTemplateWithThreeDigits) {
  OpenGame();
  EXPECT_EQ(levelEvents(), std::vector<std::string>{"level_start_version_105_001"});
  WinAndGoOn();
  // The next level's start is sent before the completion of the one just won, and the comparison
  // fixes that order.
  EXPECT_EQ(levelEvents(), (std::vector<std::string>{"level_start_version_105_001", "level_start_version_105_002",
                                                     "level_complete_version_105_001"}));
}

TEST_F(GameControllerTest, NoLevelEventsInANewVersion) {
  StartGame();
  // The full stored key is spelled out and must be in place before the scene opens, when
  // RootManager picks up the flag.
  preferences->secure().SetInt("KEY_NEWVERSION_none_com.test.marble", 1);
  OpenGame();
  // Without this, an empty event list could not be put down to the new-version flag.
  ASSERT_TRUE(RootManager::Instance->InNewVersion);
  WinAndGoOn();
  EXPECT_TRUE(levelEvents().empty());
}

TEST_F(GameControllerTest, StoredLanguageAppliesAfterTheFirstQuestionIsShown) {
  StartGame();
  GameData::Language = 1;
  OpenGame();
  EXPECT_EQ(question(), "en 0") << "the first question was chosen before the language was applied";
  EXPECT_EQ(levelLabel(), "Màn 1") << "localized labels follow the language at once";
  WinAndGoOn();
  EXPECT_EQ(question(), "vi 1");
}

TEST_F(GameControllerTest, QuestionFollowsEachLanguageAndKeepsItsTextForAnUnlistedOne) {
  const std::pair<const char*, const char*> languages[] = {
      {"English", "en 2"}, {"Vietnamese", "vi 2"}, {"Spanish", "es 2"}, {"Russian", "ru 2"}, {"France", "fr 2"}};
  // Adds German to the selectable languages, although the questions have no German text, so that
  // the unlisted case below can be reached.
  data.Write("texts/strings.json", R"({"asset": "StringTable", "fields": {
    "languages": ["English", "Vietnamese", "Spanish", "Russian", "France", "German"],
    "strings": {"level_label": {"English": "Level {level}"}}}})");
  OpenGame();
  for (const auto& [language, text] : languages) {
    Localization::Current().SetCurrentLanguage(language);
    controller().QuestText(2);
    EXPECT_EQ(question(), text) << language;
  }
  Localization::Current().SetCurrentLanguage("German");
  controller().QuestText(1);
  // Neither the language nor the row changed the label: it still shows the last text from the
  // loop, not row 1.
  EXPECT_EQ(question(), "fr 2");
}

TEST_F(GameControllerTest, LanguageIndexOutsideTheFiveLeavesTheLanguage) {
  StartGame();
  // Valid indices run from 0 to 4.
  GameData::Language = 7;
  OpenGame();
  EXPECT_EQ(Localization::Current().currentLanguage(), "English");
}

TEST_F(GameControllerTest, ChoosingALevelFromTheListStoresItAndShowsItsNumber) {
  UseTapLevels(12);
  StartGame();
  GameData::HighestQuiz = 11;
  GameData::HighestQuizText = 12;
  OpenGame();
  ObjectAt("Canvas/PanelSetting").SetActive(true);
  ObjectAt("Canvas/PanelListLevel").SetActive(true);
  Frames(1);
  ASSERT_TRUE(shown("Canvas/PanelListLevel/Grid/Level10")) << "the list opens on the page of the level played";
  ObjectAt("Canvas/PanelListLevel/BtnPrevious").GetComponent<Button>()->Click();
  Get<Button>("Canvas/PanelListLevel/Grid/Level10").Click();  // index 9, before the stored 11
  Frames(1);
  EXPECT_EQ(GameData::HighestQuiz, 9);
  EXPECT_EQ(ui().currentQuiz, 9);
  // Picking an earlier level lowers the stored progress: the index goes from 11 to 9, and the
  // number is set to index + 1, so 12 becomes 10.
  EXPECT_EQ(GameData::HighestQuizText, 10);
  EXPECT_EQ(spawnedLevel(), "Level9");
  EXPECT_EQ(question(), "en 9");
  EXPECT_EQ(levelLabel(), "Level 10");
  EXPECT_FALSE(shown("Canvas/PanelListLevel"));
  EXPECT_FALSE(shown("Canvas/PanelSetting"));
  EXPECT_FALSE(controller().isOnSetting);
}

TEST_F(GameControllerTest, AMissingQuestionRowStopsTheStartSequenceWithAnEngineError) {
  // Index 1 has a template here but no question row, so the start fails at the question, before
  // the spawn.
  UseLevels({"levels/level0", "levels/level1"}, 1);
  StartGame();
  GameData::HighestQuiz = 1;
  // Number 3 would normally bring the tutorial hand after three seconds, so its absence after four
  // shows that the set-up was never reached.
  GameData::HighestQuizText = 3;
  OpenGame();
  EXPECT_TRUE(log.Contains("IndexOutOfRange"));
  EXPECT_TRUE(controller().listLevelObject.empty()) << "the template is not spawned";
  Seconds(4);
  EXPECT_FALSE(shown(kHand)) << "the hint set-up was skipped";
}

TEST_F(GameControllerTest, TheLatestLevelsHintManagerTakesOverAndADestroyedOneReadsAsEmpty) {
  OpenGame();
  Frames(1);
  // Held across the level change to show that a reference to a destroyed manager turns false
  // rather than dangling.
  Ref<HintManager> first = HintManager::Instance();
  ASSERT_TRUE(first);
  WinAndGoOn();
  EXPECT_FALSE(first);
  ASSERT_TRUE(HintManager::Instance());
  EXPECT_EQ(HintManager::Instance()->gameObject().parent()->name(), "Level1");
  controller().RemoveLevelPrefabs();
  Frames(1);
  EXPECT_FALSE(HintManager::Instance());
  // A call through the empty reference must raise an engine error that callers can catch.
  EXPECT_THROW(HintManager::Instance()->CallHint(), EngineError);
}

}  // namespace
}  // namespace marble
