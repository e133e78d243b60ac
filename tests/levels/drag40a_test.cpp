// The girl late for the party: her dress goes on her and the clothes into the wardrobe, which is a
// skeleton of its own; the wardrobe's door fits only once both are in, and she twirls.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag40aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag40a");
  }
};

TEST_F(Drag40aTest, EachPieceChangesItsOwnSkeletonAndTheDoorClosesTheLevel) {
  for (const char* slot : {"TurnOn-ao", "TurnOn-quan", "door_l-TurnOn"}) EXPECT_EQ(Showing("Wardrobe", slot), "") << slot;
  for (const char* slot : {"TurnOn-dress", "Ellipse 5 copy"}) EXPECT_EQ(Showing("Girl", slot), "") << slot;

  Place("Clothes", "WardrobeSpot");
  EXPECT_EQ(Showing("Wardrobe", "TurnOn-ao"), "TurnOn-ao");
  EXPECT_EQ(Showing("Wardrobe", "TurnOn-quan"), "TurnOn-quan");
  EXPECT_EQ(Showing("Girl", "TurnOn-dress"), "");

  Place("Dress", "GirlSpot");
  EXPECT_EQ(Showing("Girl", "TurnOn-dress"), "TurnOn-dress");
  EXPECT_EQ(Showing("Wardrobe", "door_l-TurnOn"), "");
  EXPECT_FALSE(won());

  Place("Door", "WardrobeSpot");
  EXPECT_EQ(Showing("Wardrobe", "door_l-TurnOn"), "door_l-TurnOn");
  EXPECT_TRUE(won());
  EXPECT_EQ(AnimationsPlayed("Girl").back(), "twirl");
  EXPECT_EQ(AnimationsPlayed("Wardrobe").back(), "stand");
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
