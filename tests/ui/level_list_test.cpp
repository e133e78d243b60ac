// The level list: the level being played marked, the levels reached drawn apart from those ahead,
// page arrows only where there is a page.
#include "ui/level_button_grid.h"

#include <gtest/gtest.h>

#include "tests/support/game_scene_fixture.h"

namespace marble {
namespace {

constexpr const char* kList = "Canvas/PanelListLevel";

class LevelListTest : public testing::GameSceneFixture {
 protected:
  LevelButtonGrid& grid() { return Get<LevelButtonGrid>("Canvas/PanelListLevel/Grid"); }
  std::string tile(int number) { return Get<Image>("Canvas/PanelListLevel/Grid/Level" + std::to_string(number)).sprite(); }
  bool arrows(bool previous, bool next) {
    return shown("Canvas/PanelListLevel/BtnPrevious") == previous && shown("Canvas/PanelListLevel/BtnNext") == next;
  }
};

TEST_F(LevelListTest, MarksTheLevelBeingPlayedAndTheLevelsReachedAndStoresNothing) {
  UseTapLevels(25);
  StartGame();
  GameData::HighestQuiz = 3;
  GameData::HighestQuizText = 4;
  OpenGame();
  ObjectAt(kList).SetActive(true);
  for (int number : {1, 2, 3}) EXPECT_EQ(tile(number), "sprites/level_button") << number;
  EXPECT_EQ(tile(4), "sprites/level_button_current");
  for (int number : {5, 20, 25}) EXPECT_EQ(tile(number), "sprites/level_button_ahead") << number;
  EXPECT_EQ(GameData::HighestQuiz, 3);
  EXPECT_EQ(GameData::HighestQuizText, 4);

  // Won on to the next level: the next opening marks it.
  ObjectAt(kList).SetActive(false);
  controller().m_WinAction();
  Seconds(2.1);
  Get<Button>("Canvas/PanelWin/Card/BtnNext").Click();
  ObjectAt(kList).SetActive(true);
  EXPECT_EQ(tile(4), "sprites/level_button");
  EXPECT_EQ(tile(5), "sprites/level_button_current");
  EXPECT_EQ(tile(6), "sprites/level_button_ahead");
}

TEST_F(LevelListTest, PageArrowsShowOnlyWhereThereIsAPageToGoTo) {
  UseTapLevels(45);  // three pages of 20
  OpenGame();
  ObjectAt(kList).SetActive(true);
  EXPECT_EQ(grid().page(), 0);
  EXPECT_TRUE(arrows(false, true));
  grid().NextPage();
  EXPECT_TRUE(arrows(true, true));
  grid().NextPage();
  EXPECT_TRUE(arrows(true, false));
  grid().NextPage();
  EXPECT_EQ(grid().page(), 2) << "no page beyond the last";

  UseTapLevels(3);  // a single page
  StartGame();
  OpenGame();
  ObjectAt(kList).SetActive(true);
  EXPECT_TRUE(arrows(false, false));
}

// The shipped list: its pages, one arrow click after another, show every level once and in play
// order, and the last level's button starts the last template with its own question.
TEST_F(LevelListTest, PagesThroughEveryShippedLevelAndTheLastButtonStartsTheLastTemplate) {
  UseShippedLevels();
  const auto templates = ShippedJson("assets/level_list.json")["fields"]["entitys"];
  const auto levels = static_cast<int>(templates.size());
  OpenGame();
  ObjectAt(kList).SetActive(true);
  const int pages = grid().pageCount();
  EXPECT_EQ(pages, (levels + 19) / 20);
  std::vector<int> seen, expected;
  for (int page = 0; page < pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    EXPECT_EQ(grid().page(), page);
    EXPECT_EQ(label("Canvas/PanelListLevel/PageLabel").text(), std::to_string(page + 1) + " / " + std::to_string(pages));
    EXPECT_TRUE(arrows(page > 0, page + 1 < pages));
    for (int number = 1; number <= levels; ++number)
      if (shown("Canvas/PanelListLevel/Grid/Level" + std::to_string(number))) seen.push_back(number);
    if (page + 1 < pages) Get<Button>("Canvas/PanelListLevel/BtnNext").Click();
  }
  for (int number = 1; number <= levels; ++number) expected.push_back(number);
  EXPECT_EQ(seen, expected);

  Get<Button>("Canvas/PanelListLevel/Grid/Level" + std::to_string(levels)).Click();
  Frames(1);
  const std::string last = templates.back().get<std::string>();
  const auto lastTemplate = ShippedJson(last + ".json");
  EXPECT_EQ(spawnedLevel(), lastTemplate["template"]["name"].get<std::string>());
  EXPECT_EQ(levelLabel(), "Level " + std::to_string(levels));
  EXPECT_EQ(question(), ShippedJson("texts/questions.json")["fields"]["quests"].back()["english"].get<std::string>());
  EXPECT_EQ(GameData::HighestQuiz, levels - 1);
  EXPECT_FALSE(shown(kList));
}

}  // namespace
}  // namespace marble
