// Uncle Bob's corn: the drill first, then the corn on it; a second later the corn has his hair
// and the level is won.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag17aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag17a");
  }
};

// The corn is let go while the drill is still on its way (let go beside its spot, the drill
// glides): the drill is already counted, so the corn fits, and it lands on the two it waits for.
TEST_F(Drag17aTest, TheCornLetGoBeforeTheDrillLandsStillSpinsAndWinsASecondLater) {
  DragTo("Drill", At("DrillSpot") + engine::Vec3{0.6f, -0.5f, 0});
  Drag("Corn", "CornSpot");  // let go right on its spot, it lands at once
  EXPECT_TRUE(Part("Drill").activeSelf());
  EXPECT_FALSE(Part("Corn").activeSelf());
  EXPECT_EQ(CountOf("Corn"), 2);
  EXPECT_EQ(Showing("Bob", "TurnOn-corn"), "TurnOn-corn");
  EXPECT_EQ(AnimationsPlayed("Bob").back(), "spin");
  EXPECT_FALSE(HintManager::Instance()->isHint2);

  Seconds(0.9);
  EXPECT_EQ(Showing("Bob", "TurnOn-khoan"), "TurnOn-khoan");  // the drill has landed meanwhile
  EXPECT_FALSE(won());
  EXPECT_EQ(Showing("Bob", "hair"), "hair");
  Seconds(0.15);
  EXPECT_TRUE(won());
  EXPECT_EQ(Showing("Bob", "hair"), "");
  EXPECT_EQ(Showing("Bob", "hair1"), "");
  EXPECT_EQ(AnimationsPlayed("Bob").back(), "shock");
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
