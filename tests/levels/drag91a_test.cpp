// The cheeseburger: the slice is cut only by the knife, in turn after the burger and the cheese,
// and the slice (a class of its own, hidden till then) fills the burger, clears the last step and
// wins.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag91aTest : public LevelFixture {};

TEST_F(Drag91aTest, TheKnifeCutsTheSliceThatFinishesTheBurger) {
  OpenLevel("drag91a");
  EXPECT_FALSE(Part("Slice").activeSelf());
  Place("Burger", "BoySpot");
  EXPECT_EQ(AnimationsPlayed("Boy").back(), "holding");
  EXPECT_EQ(Showing("Boy", "TurnOn-chesee"), "") << "the burger has no cheese yet";
  Place("Cheese", "BoardSpot");
  EXPECT_TRUE(Part("CheeseOn").activeSelf());
  EXPECT_FALSE(Part("Slice").activeSelf());
  Place("Knife", "BoardSpot");
  EXPECT_FALSE(Part("CheeseOn").activeSelf());
  ASSERT_TRUE(Part("Slice").activeSelf());
  EXPECT_FALSE(won());

  PlaceAndArrive("Slice", "BoySpot");
  EXPECT_EQ(Showing("Boy", "TurnOn-chesee"), "TurnOn-chesee");
  EXPECT_EQ(AnimationsPlayed("Boy").back(), "eat");
  EXPECT_FALSE(HintManager::Instance()->isHint4);
  EXPECT_TRUE(won());
  EXPECT_EQ(CountOf("Burger"), 3);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
