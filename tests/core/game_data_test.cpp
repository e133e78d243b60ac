/*
 * Checks the stored settings and progress: GameData's values read and write the preference store
 * on access, and UtilGame builds their keys and converts booleans. Each test begins with a started
 * game and no stored values. Calling StartGame again acts as a restart over the same store, which
 * is how persistence and a changed application identifier are tested.
 */
#include "core/game_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/util_game.h"
#include "tests/support/game_fixture.h"

namespace marble {
namespace {

using testing::GameFixture;

class GameDataTest : public GameFixture {
 protected:
  // The game is started here because the stored values need its preferences; no scene is opened.
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
  }
};

TEST_F(GameDataTest, FreshInstallReadsTheDefaults) {
  EXPECT_EQ(GameData::HighestQuiz, 0);
  EXPECT_EQ(GameData::HighestQuizText, 0);
  EXPECT_TRUE(GameData::Music);
  EXPECT_TRUE(GameData::Sound);
  EXPECT_TRUE(GameData::Vibrate);
  EXPECT_EQ(GameData::Language, 0);
  EXPECT_EQ(GameData::TimeHintHand, 0);
  EXPECT_EQ(GameData::TimeInterAds, 0);
  EXPECT_EQ(GameData::TestRewardAds6, 0);
  EXPECT_TRUE(GameData::IsAppOpenAds);
  EXPECT_FALSE(UtilGame::GetBool("KEY_NEWVERSION", false));
}

TEST_F(GameDataTest, ValuesLiveUnderShortKeyChildAndApplicationIdentifier) {
  GameData::HighestQuiz = 7;
  EXPECT_EQ(UtilGame::FullKey("HighestQuiz", "none"), "HighestQuiz_none_com.test.marble");
  // The raw store is read with -1 as the fallback, so a value saved under another key could not
  // pass for the 7.
  EXPECT_EQ(preferences->secure().GetInt("HighestQuiz_none_com.test.marble", -1), 7);
  // Another child qualifier is another value.
  EXPECT_EQ(UtilGame::GetDataInt("HighestQuiz", -1, "other"), -1);
}

TEST_F(GameDataTest, BuildsWithAnotherIdentifierDoNotShareProgress) {
  GameData::HighestQuiz = 4;
  // The new identifier becomes part of the keys only with the StartGame that follows. The first 4
  // stays stored beside the 9 and is found again once the identifier is back.
  WriteApp("com.test.other", "1.0.5");
  StartGame();  // same stored values, another application identifier
  EXPECT_EQ(GameData::HighestQuiz, 0);
  GameData::HighestQuiz = 9;
  WriteApp("com.test.marble", "1.0.5");
  StartGame();
  EXPECT_EQ(GameData::HighestQuiz, 4);
}

TEST_F(GameDataTest, BooleansAreStoredAsOneAndZeroAndOnlyOneReadsTrue) {
  struct Case {
    std::int32_t stored;
    bool reads;
  };
  // Reading compares with exactly 1, so damaged values such as 2 or -1 count as false rather than
  // as non-zero truth.
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    UtilGame::SetDataInt("Vibrate", c.stored, "none");
    EXPECT_EQ(static_cast<bool>(GameData::Vibrate), c.reads) << "stored " << c.stored;
  }
  GameData::Sound = true;
  EXPECT_EQ(UtilGame::GetDataInt("Sound", -1, "none"), 1);
  GameData::Sound = false;
  EXPECT_EQ(UtilGame::GetDataInt("Sound", -1, "none"), 0);
}

TEST_F(GameDataTest, WritingTheDefaultStillCreatesTheKey) {
  const std::string key = UtilGame::FullKey("TimeInterAds", "none");
  EXPECT_FALSE(preferences->secure().HasKey(key));
  // The value equals the default, so only HasKey can tell that something was written.
  GameData::TimeInterAds = 0;
  EXPECT_TRUE(preferences->secure().HasKey(key));
}

TEST_F(GameDataTest, MusicWriteCallsItsListenerWhenOneIsAttached) {
  // An unset listener must be tolerated: the write stores the value and calls nothing.
  GameData::Music = false;  // no listener: only stored
  EXPECT_FALSE(GameData::Music);

  int calls = 0;
  GameData::OnMusicChanged = [&] { ++calls; };
  GameData::Music = true;
  GameData::Sound = false;  // other values do not call it
  // The listener captures the local counter by reference and OnMusicChanged outlives this test, so
  // it has to be detached before the counter goes away.
  GameData::OnMusicChanged = nullptr;
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(GameData::Music);
}

TEST_F(GameDataTest, GetBoolAndGetDataBoolWithChildNoneReadTheSameValue) {
  UtilGame::SetDataInt("KEY_NEWVERSION", 1, "none");
  // Each default is the opposite of the stored value, so a read that missed the key would fail.
  EXPECT_TRUE(UtilGame::GetBool("KEY_NEWVERSION", false));
  EXPECT_TRUE(UtilGame::GetDataBool("KEY_NEWVERSION", false, "none"));
  UtilGame::SetDataInt("KEY_NEWVERSION", 0, "none");
  EXPECT_FALSE(UtilGame::GetBool("KEY_NEWVERSION", true));
  EXPECT_FALSE(UtilGame::GetDataBool("KEY_NEWVERSION", true, "none"));
}

// A damaged or edited store can hold any integer; the level counters keep to a range in which the
// game's "level + 1" can never overflow, and say so when they had to.
TEST_F(GameDataTest, LevelCountersStoredOutOfRangeReadAsTheNearestBoundWithAnError) {
  // Values beyond either end move to the nearest bound: INT32_MAX reads as the limit, -7 as 0, and
  // 42 stays.
  const struct Case {
    std::int32_t stored, reads;
  } cases[] = {{INT32_MAX, GameData::kLevelLimit}, {-7, 0}, {INT32_MIN, 0}, {42, 42}};
  for (StoredInt* counter : {&GameData::HighestQuiz, &GameData::HighestQuizText}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(counter->key()) + " stored as " + std::to_string(c.stored));
      UtilGame::SetDataInt(counter->key(), c.stored, "none");
      // Emptied for each case so that the error check sees only this read.
      log.lines.clear();
      EXPECT_EQ(static_cast<std::int32_t>(*counter), c.reads);
      // The error must appear exactly when the value had to be changed, so 42 stays silent.
      EXPECT_EQ(log.Contains("outside 0..1000000"), c.stored != c.reads);
      *counter = *counter + 1;  // what a won level does
      // The raised value is held to the limit too: 42 gives 43, while a counter already at the
      // limit stays there.
      EXPECT_EQ(static_cast<std::int32_t>(*counter), std::min(c.reads + 1, GameData::kLevelLimit));
    }
  }
}

TEST_F(GameDataTest, StoredValuesSurviveARestart) {
  GameData::HighestQuiz = 12;
  GameData::HighestQuizText = 15;
  GameData::Language = 3;
  StartGame();
  EXPECT_EQ(GameData::HighestQuiz, 12);
  EXPECT_EQ(GameData::HighestQuizText, 15);
  EXPECT_EQ(GameData::Language, 3);
}

TEST_F(GameDataTest, ConnectionFollowsTheNetworkEveryTimeItIsAsked) {
  EXPECT_TRUE(UtilGame::IsConnectionNetwork());
  network->SetOnline(false);
  EXPECT_FALSE(UtilGame::IsConnectionNetwork());
  // Asked twice while offline so that a result that flips or is used up would show.
  EXPECT_FALSE(UtilGame::IsConnectionNetwork());
  network->SetOnline(true);
  EXPECT_TRUE(UtilGame::IsConnectionNetwork());
}

}  // namespace
}  // namespace marble
