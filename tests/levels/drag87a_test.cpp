// The broken clock: its cog stands where the settings button is, so the button is hidden for the
// whole level and comes back with the level after it.
#include <cmath>
#include <optional>

#include "tests/support/level_fixture.h"
#include "platform/animator.h"
#include "platform/engine/ui.h"
#include "ui/viewport_handler.h"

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

// Where the cog is drawn against the hidden gear's centre, in pixels.
void ExpectOnTheGear(const engine::Vec2& gear, const engine::Vec3& cog) {
  const engine::Vec3 cogOnScreen = engine::Camera::main()->WorldToScreenPoint(cog);
  EXPECT_NEAR(cogOnScreen.x, gear.x, 1);
  EXPECT_NEAR(cogOnScreen.y, gear.y, 1);
}

// The gear keeps to the top-left corner of every screen shape, so the cog is put there, and moves
// with it when the screen changes shape while the cog lies untouched. Its hint pointer stands on
// the cog a little inward of its centre, so that it shows whole in the corner, and moves with it.
TEST_F(Drag87aTest, TheCogStandsOnTheGearsPlaceOnEveryScreenShapeAndFollowsAResize) {
  struct Size {
    int width, height;
  };
  std::optional<engine::Vec3> pointerOnCog;  // the pointer's place from the cog's centre
  const auto expectPointerOnTheCog = [&] {
    const engine::Vec3 offset = At("Hint3") - At("Cog");
    const engine::Vec2 half = PartComponent<engine::Collider2D>("Cog").WorldShape().halfSize;
    EXPECT_LT(std::fabs(offset.x), half.x) << "the hint pointer stands on the cog";
    EXPECT_LT(std::fabs(offset.y), half.y) << "the hint pointer stands on the cog";
    if (!pointerOnCog) pointerOnCog = offset;
    EXPECT_NEAR(offset.x, pointerOnCog->x, 1e-3f) << "the hint pointer moves with the cog";
    EXPECT_NEAR(offset.y, pointerOnCog->y, 1e-3f) << "the hint pointer moves with the cog";
  };
  for (const Size s : {Size{1536, 2048}, Size{1080, 1920}, Size{900, 2100}}) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    OpenLevel("drag87a", {}, s.width, s.height);
    const auto& gear = Get<engine::Button>(kSettings);
    ExpectOnTheGear(gear.CenterOnScreen(), At("Cog"));
    expectPointerOnTheCog();
  }
  game->SetScreenSize(1536, 2048);  // the window made wider, 3:4
  Get<ViewportHandler>("Main Camera").Fit();
  Frames(2);
  ExpectOnTheGear(Get<engine::Button>(kSettings).CenterOnScreen(), At("Cog"));
  expectPointerOnTheCog();
  Place("Cog", "CogSpot");
  EXPECT_TRUE(Part("Hands/CogOn").activeSelf()) << "the cog still goes in from its new place";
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
