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

}  // namespace
}  // namespace marble
