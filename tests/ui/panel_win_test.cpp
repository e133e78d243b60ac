/*
 * Checks which level follows when the win panel's next button is pressed. OpenAt stores a template
 * index and opens the game there; PressNext then calls the button's handler directly, with no win
 * played first. Before the last template the index moves on by one, and at the last an earlier one
 * is drawn at random, while the level number counts up in both cases.
 */
#include "ui/panel_win.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/game_scene_fixture.h"

namespace marble {
namespace {

class PanelWinTest : public testing::GameSceneFixture {
 protected:
  void OpenAt(int templateIndex) {
    StartGame();
    GameData::HighestQuiz = templateIndex;
    // A fixed level number far from the template indexes, so a press shows as 41 and cannot be
    // confused with an index.
    GameData::HighestQuizText = 40;
    OpenGame();
  }
  void PressNext() { Get<PanelWin>("Canvas/PanelWin").Btn_Win(); }
};

TEST_F(PanelWinTest, WinningTheLastButOneGoesToTheLast) {
  OpenAt(1);
  PressNext();
  EXPECT_EQ(ui().currentQuiz, 2);
  EXPECT_EQ(GameData::HighestQuiz, 2);
  EXPECT_EQ(GameData::HighestQuizText, 41);
  EXPECT_EQ(spawnedLevel(), "Level2");
}

TEST_F(PanelWinTest, WinningBelowTheStoredIndexLeavesItStored) {
  OpenAt(2);
  // An earlier level is being played while index 2 is stored: the press goes on to 1, and the
  // stored progress must not fall back to it.
  ui().currentQuiz = 0;
  PressNext();
  EXPECT_EQ(ui().currentQuiz, 1);
  EXPECT_EQ(GameData::HighestQuiz, 2);
}

TEST_F(PanelWinTest, WinningTheLastOfAShortListReplaysARandomEarlierOne) {
  UseTapLevels(4);
  std::set<std::int32_t> seen;
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    OpenAt(3);
    // Seeded right before the press, so nothing drawn while the game opens can shift the result.
    Random::InitState(seed);
    PressNext();
    const std::int32_t replay = ui().currentQuiz;
    EXPECT_GE(replay, 0);
    EXPECT_LE(replay, 2) << "never the level just won";
    EXPECT_EQ(GameData::HighestQuiz, replay) << "the replayed level is stored";
    EXPECT_EQ(GameData::HighestQuizText, 41) << "the level number keeps counting";
    EXPECT_EQ(spawnedLevel(), "Level" + std::to_string(replay));
    seen.insert(replay);
  }
  EXPECT_EQ(seen, (std::set<std::int32_t>{0, 1, 2}));
}

TEST_F(PanelWinTest, ReplayIndexKeepsTheRuleForLongListsAndStaysInRangeForShortOnes) {
  StartGame();
  struct Case {
    // From 110 templates on, the range is n - 109 to n - 80, so 130 gives 21 to 50. Below that it
    // is 0 to n - 2, which leaves out the last level: 109 gives 0 to 107. A single template can
    // only give 0.
    std::int32_t templates, lowest, highest;
  } cases[] = {{110, 1, 30}, {130, 21, 50}, {109, 0, 107}, {2, 0, 0}, {1, 0, 0}};
  for (const Case& c : cases) {
    std::set<std::int32_t> seen;
    // With at most 108 possible values, 2000 draws make it all but certain that both ends of the
    // range turn up.
    for (int draw = 0; draw < 2000; ++draw) seen.insert(PanelWin::ReplayIndex(c.templates));
    EXPECT_EQ(*seen.begin(), c.lowest) << c.templates;
    EXPECT_EQ(*seen.rbegin(), c.highest) << c.templates;
  }
}

// The shipped catalogue is long enough for the rule as written: winning its last level sends the
// player to one of the levels from the 109th to the 80th from the end, each of them drawn, stored,
// and spawned.
TEST_F(PanelWinTest, WinningTheLastShippedLevelReplaysOneOfTheLevelsItsRuleNames) {
  UseShippedLevels();
  const auto templates = ShippedJson("assets/level_list.json")["fields"]["entitys"];
  const auto n = static_cast<std::int32_t>(templates.size());
  ASSERT_GE(n, 110) << "the rule as written needs 110 templates";
  OpenAt(n - 1);
  std::set<std::int32_t> seen;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    // The game is not reopened between rounds and the last press left a replayed index here, so it
    // is put back each time.
    ui().currentQuiz = n - 1;  // the last level won again
    Random::InitState(seed);
    PressNext();
    const std::int32_t replay = ui().currentQuiz;
    EXPECT_EQ(GameData::HighestQuiz, replay);
    const std::string level = templates[static_cast<std::size_t>(replay)].get<std::string>();
    EXPECT_EQ(spawnedLevel(), ShippedJson(level + ".json")["template"]["name"].get<std::string>());
    seen.insert(replay);
  }
  std::set<std::int32_t> named;
  for (std::int32_t r = 80; r <= 109; ++r) named.insert(n - r);
  EXPECT_EQ(seen, named);
}

TEST_F(PanelWinTest, WithNoTemplatesTheButtonDoesNothing) {
  UseLevels({}, 1);
  OpenGame();
  PressNext();
  EXPECT_EQ(ui().currentQuiz, 0);
  // With an empty list the press must not count a level either, so the number stays at 1.
  EXPECT_EQ(GameData::HighestQuizText, 1);
}

}  // namespace
}  // namespace marble
