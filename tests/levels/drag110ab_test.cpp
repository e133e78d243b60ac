// The shaggy sheep: the shears are taken without moving the count on, and clipping plays the
// cut once before the happy loop.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag110abTest : public LevelFixture {};

TEST_F(Drag110abTest, TheShearsLeaveTheCountAtOneAndPlayTheCutBeforeTheWin) {
  OpenLevel("drag110ab");
  Place("Hose", "SheepSpot");
  EXPECT_EQ(CountOf("Hose"), 1);
  PlaceAndArrive("Trimmer", "SheepSpot");
  EXPECT_EQ(CountOf("Trimmer"), 1);
  EXPECT_EQ(Sounds("khopVao"), 2);
  Seconds(1.9);
  EXPECT_FALSE(won());
  const std::vector<std::string> played = AnimationsPlayed("Sheep");
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(played.end() - 2, played.end()), (std::vector<std::string>{"cut1", "win"}));
  EXPECT_EQ(Showing("Sheep", "wool"), "");
  Seconds(0.2);
  EXPECT_TRUE(won());
  EXPECT_EQ(CountOf("Trimmer"), 1);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
