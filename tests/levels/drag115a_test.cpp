// The cuddly monster: the girl's tears and the stuffing on the rug stay while the head is
// elsewhere, even let go right beside her, and go with the win the moment the head is back on.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag115aTest : public LevelFixture {};

TEST_F(Drag115aTest, TheTearsAndTheStuffingGoOnlyWithTheHeadBackOn) {
  OpenLevel("drag115a");
  const auto sad = [&] { return Part("Tears").activeSelf() && Part("Fluff").activeSelf(); };
  EXPECT_TRUE(sad());
  EXPECT_EQ(Showing("Girl", "head_blue_TURNON"), "");

  DragTo("Head", At("Puppy"));
  Seconds(0.5);
  EXPECT_TRUE(sad());
  EXPECT_FALSE(won());

  PlaceAndArrive("Head", "MonsterSpot");
  EXPECT_FALSE(Part("Tears").activeSelf());
  EXPECT_FALSE(Part("Fluff").activeSelf());
  EXPECT_EQ(Showing("Girl", "head_blue_TURNON"), "head_blue_TURNON");
  EXPECT_TRUE(won());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
