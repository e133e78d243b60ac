// The boy who wants to go fast: the rocket fits only on the skateboard, it adds nothing to the
// count, and its own arrival fires it and wins 2 s later.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag58aTest : public LevelFixture {};

TEST_F(Drag58aTest, TheRocketCountsNothingAndItsArrivalWinsTwoSecondsLater) {
  OpenLevel("drag58a");
  EXPECT_EQ(Showing("Boy", "skateboarding"), "");
  EXPECT_EQ(Showing("Boy", "TurnOn-ongkhoi"), "");
  Place("Skateboard", "BoySpot");
  EXPECT_EQ(Showing("Boy", "skateboarding"), "skateboarding");
  EXPECT_EQ(CountOf("Rocket"), 1);

  PlaceAndArrive("Rocket", "BoySpot");
  EXPECT_EQ(CountOf("Rocket"), 1);
  EXPECT_FALSE(Piece("Rocket").isDrag);
  EXPECT_EQ(Showing("Boy", "TurnOn-ongkhoi"), "TurnOn-ongkhoi");
  EXPECT_EQ(AnimationsPlayed("Boy").back(), "blast");
  Seconds(1.95);
  EXPECT_FALSE(won());
  EXPECT_EQ(AnimationsPlayed("Boy").back(), "zoom");
  Seconds(0.1);
  EXPECT_TRUE(won());
  EXPECT_EQ(CountOf("Rocket"), 1);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
