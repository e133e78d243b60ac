#include "hints/hint_manager.h"

#include <gtest/gtest.h>

#include "tests/support/game_scene_fixture.h"

namespace marble {
namespace {

class HintManagerTest : public testing::GameSceneFixture {
 protected:
  // A level whose hint manager has pointers for exactly these steps (1-based).
  void OpenLevelWithPointers(const std::vector<int>& steps) {
    nlohmann::json pointers = nlohmann::json::array(), fields = nlohmann::json::object();
    for (int k : steps) {
      const std::string id = "hint" + std::to_string(k);
      pointers.push_back({{"name", "Hint" + std::to_string(k)}, {"id", id}, {"active", false}});
      fields[id] = id;
    }
    const nlohmann::json level = {
        {"template",
         {{"name", "Level"}, {"components", {{{"type", "HintManager"}, {"fields", fields}}}}, {"children", pointers}}}};
    data.Write("levels/hints.json", level.dump());
    UseLevels({"levels/hints"});
    StartGame();  // a fresh engine reads the template anew
    OpenGame();
    Frames(1);  // the manager's first frame
  }

  HintManager& hints() { return *HintManager::Instance(); }

  void Done(int step) {
    bool* flags[] = {&hints().isHint1, &hints().isHint2, &hints().isHint3, &hints().isHint4};
    *flags[step - 1] = false;
  }

  // The steps whose pointer is shown, as "1", "13", "" ...
  std::string Shown() {
    std::string shown;
    for (int k = 1; k <= 4; ++k)
      if (GameObject* pointer = game->FindByPath("Levels/Level/Hint" + std::to_string(k), true); pointer && pointer->activeSelf())
        shown += std::to_string(k);
    return shown;
  }
};

TEST_F(HintManagerTest, FirstFrameOpensAllFourStepsAndGrantsNothing) {
  OpenLevelWithPointers({1, 2});
  EXPECT_FALSE(hints().isHint);
  EXPECT_TRUE(hints().isHint1 && hints().isHint2 && hints().isHint3 && hints().isHint4);
  ASSERT_TRUE(hints().m_Hint);
  Done(1);
  hints().CheckHint_2();
  EXPECT_EQ(Shown(), "") << "before a hint is granted only the flags change";
}

// A granted hint shows the first open step; later steps never matter.
TEST_F(HintManagerTest, GrantedHintShowsTheFirstOpenStep) {
  struct Case {
    std::vector<int> pointers;
    std::vector<int> doneBefore;  // steps done before the hint is granted
    std::string shown;
  } cases[] = {
      {{1, 2, 3}, {}, "1"},
      {{1, 2, 3}, {1}, "2"},
      {{1, 2, 3}, {1, 2}, "3"},
      {{1, 2, 3}, {1, 2, 3}, ""},
      {{1, 2, 3}, {2}, "1"},  // out of order: step 1 is still open
      {{1, 2, 3, 4}, {1, 3}, "2"},
      {{1, 2, 3, 4}, {1, 2, 3}, "4"},
      {{1}, {}, "1"},
      {{1}, {1}, ""},
      {{1, 2}, {1}, "2"},
      {{1, 2, 4}, {}, "1"},  // without hint3 the two-step check handles it; hint4 is never shown
      {{2, 3}, {}, ""},      // without hint1 no check matches
  };
  for (const Case& c : cases) {
    OpenLevelWithPointers(c.pointers);
    for (int step : c.doneBefore) Done(step);
    hints().m_Hint();
    EXPECT_TRUE(hints().isHint);
    EXPECT_EQ(Shown(), c.shown) << ::testing::PrintToString(c.pointers) << " done " << ::testing::PrintToString(c.doneBefore);
  }
}

TEST_F(HintManagerTest, StepsCompletedAfterTheGrantMoveThePointerOn) {
  OpenLevelWithPointers({1, 2, 3});
  hints().m_Hint();
  Done(2);
  hints().CheckHint();
  EXPECT_EQ(Shown(), "1");
  Done(1);
  hints().CheckHint();
  EXPECT_EQ(Shown(), "3") << "step 2 was done already";
  Done(3);
  hints().CheckHint();
  EXPECT_EQ(Shown(), "");
  hints().m_Hint();
  EXPECT_EQ(Shown(), "") << "a second hint has nothing more to reveal";
}

TEST_F(HintManagerTest, ACheckForMoreStepsThanTheLevelHasIsTheLevelsDataError) {
  OpenLevelWithPointers({1});
  hints().m_Hint();
  EXPECT_THROW(hints().CheckHint_2(), EngineError);
}

}  // namespace
}  // namespace marble
