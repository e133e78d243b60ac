// The garden slide: the shears are refused until the house is washed, and once they fit they add
// nothing to the count; their own arrival starts the slide and wins 2 s later.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag96abTest : public LevelFixture {};

TEST_F(Drag96abTest, TheShearsWaitForTheHoseAndCountNothing) {
  OpenLevel("drag96ab");
  const engine::Vec3 home = Piece("Trimmer")._initPos;
  Drag("Trimmer", "BushSpot");
  Seconds(0.5);
  EXPECT_EQ(At("Trimmer"), home);
  EXPECT_TRUE(Piece("Trimmer").isDrag);
  EXPECT_EQ(Sounds("thaXuong"), 1);
  EXPECT_EQ(CountOf("Trimmer"), 0);

  Place("Hose", "HouseSpot");
  EXPECT_EQ(Showing("Garden", "TurnOn-nha"), "TurnOn-nha");
  EXPECT_EQ(Showing("Garden", "Shape 1473"), "Shape 1473");
  EXPECT_EQ(Showing("Garden", "TurnOn-cautruot_1"), "");
  EXPECT_EQ(CountOf("Trimmer"), 1);

  PlaceAndArrive("Trimmer", "BushSpot");
  EXPECT_EQ(CountOf("Trimmer"), 1);
  EXPECT_FALSE(Piece("Trimmer").isDrag);
  EXPECT_EQ(Showing("Garden", "TurnOn-cautruot_1"), "TurnOn-cautruot_1");
  EXPECT_EQ(Showing("Garden", "TurnOn-cautruot_2"), "TurnOn-cautruot_2");
  EXPECT_EQ(AnimationsPlayed("Garden").back(), "win");
  Seconds(1.9);
  EXPECT_FALSE(won());
  EXPECT_EQ(AnimationsPlayed("Garden").back(), "win_loop");
  Seconds(0.15);
  EXPECT_TRUE(won());
  EXPECT_EQ(CountOf("Hose"), 1);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
