// The circus lion: the second piece in plays the whip-crack effect once, then the leap before the
// proud loop.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag114aTest : public LevelFixture {};

TEST_F(Drag114aTest, WithBothInTheEffectPlaysOnceAndTheLeapComesBeforeTheBow) {
  OpenLevel("drag114a");
  Place("Coat", "TamerSpot");
  EXPECT_EQ(Sounds("QuatRoi"), 0);
  PlaceAndArrive("Whip", "TamerSpot");
  EXPECT_EQ(Sounds("QuatRoi"), 1);
  EXPECT_EQ(Showing("Ring", "roida"), "roida_TURNON");
  Seconds(1.5);
  const std::vector<std::string> played = AnimationsPlayed("Ring");
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(played.end() - 2, played.end()), (std::vector<std::string>{"win", "idle3"}));
  EXPECT_FALSE(won());
  Seconds(0.6);
  EXPECT_TRUE(won());
  EXPECT_EQ(Sounds("QuatRoi"), 1);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
