// The broken clock: its cog stands where the settings button is, so the button is hidden for the
// whole level and comes back with the level after it.
#include "tests/support/level_fixture.h"
#include "platform/animator.h"
#include "platform/engine/ui.h"

namespace marble::testing {
namespace {

constexpr const char* kSettings = "Canvas/PanelGamePlay/BtnSetting";

class Drag87aTest : public LevelFixture {
};

TEST_F(Drag87aTest, TheSettingsButtonIsHiddenAllLevelAndTheNextLevelShowsItAgain) {
  OpenLevel("drag87a", {"drag88a"});
  EXPECT_FALSE(shown(kSettings));
  Place("HourHand", "ClockSpot");
  EXPECT_FALSE(shown(kSettings));
  Place("MinuteHand", "ClockSpot");
  Place("Cog", "CogSpot");
  ASSERT_TRUE(won());
  Seconds(2.1);
  EXPECT_FALSE(shown(kSettings)) << "the win panel is up, the level is still there";
  Get<engine::Button>("Canvas/PanelWin/Card/BtnNext").Click();
  Frames(2);
  EXPECT_EQ(spawnedLevel(), "Drag88a");
  EXPECT_TRUE(shown(kSettings));
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// Each piece shows its own part on the clock as it lands, in any order, and the clock starts
// only with the third.
TEST_F(Drag87aTest, EachPieceShowsItsPartAndTheThirdStartsTheClock) {
  OpenLevel("drag87a");
  Place("Cog", "CogSpot");
  EXPECT_TRUE(Part("Hands/CogOn").activeSelf());
  EXPECT_FALSE(Part("CogWindow").activeSelf()) << "the empty cog window goes with the cog";
  EXPECT_FALSE(PartComponent<engine::Animator>("Hands").isPlaying());
  Place("MinuteHand", "ClockSpot");
  EXPECT_TRUE(Part("Hands/MinuteOn").activeSelf());
  EXPECT_FALSE(won());
  Place("HourHand", "ClockSpot");
  EXPECT_TRUE(Part("Hands/HourOn").activeSelf());
  EXPECT_TRUE(PartComponent<engine::Animator>("Hands").isPlaying());
  EXPECT_TRUE(won());
}

}  // namespace
}  // namespace marble::testing
