// The Christmas tree: each decoration hangs in its own place as it lands, and the lights and the
// win are timed from the third release, not from its landing.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag108aTest : public LevelFixture {};

TEST_F(Drag108aTest, TheWinComesEightTenthsOfASecondAfterTheThirdReleaseEvenWhileItStillGlides) {
  OpenLevel("drag108a");
  Place("Star", "TreeSpot");
  EXPECT_TRUE(Part("StarOnTree").activeSelf());
  EXPECT_FALSE(Part("BaubleOnTree").activeSelf());
  Place("Bell", "TreeSpot");
  EXPECT_TRUE(Part("BellOnTree").activeSelf());
  EXPECT_FALSE(Part("Lights").activeSelf());
  // Let go at the edge of the tree: it glides for a while before it lands.
  DragTo("Bauble", At("TreeSpot") + engine::Vec3{2.5f, -2.5f, 0});
  EXPECT_TRUE(Part("Bauble").activeSelf()) << "still on its way";
  Seconds(0.7);
  EXPECT_TRUE(Part("BaubleOnTree").activeSelf());
  EXPECT_FALSE(won());
  EXPECT_FALSE(Part("Lights").activeSelf());
  Seconds(0.15);
  EXPECT_TRUE(Part("Lights").activeSelf());
  EXPECT_TRUE(won());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
