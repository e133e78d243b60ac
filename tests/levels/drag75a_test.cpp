// Curry night: the chopped carrots appear only when the rabbit has chopped, and go into the pot
// only once the pot and the fire are on the stove.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag75aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag75a");
  }
};

TEST_F(Drag75aTest, TheChoppedCarrotsShowWhenTheChoppingEndsAndKeepTheCount) {
  Place("Carrots", "RabbitSpot");
  EXPECT_EQ(AnimationsPlayed("Rabbit").back(), "name4");
  EXPECT_FALSE(Part("ChoppedBowl").activeSelf());
  Seconds(1.0);
  EXPECT_TRUE(Part("ChoppedBowl").activeSelf());
  EXPECT_EQ(AnimationsPlayed("Rabbit").back(), "name3");
  Frames(1);
  EXPECT_EQ(CountOf("ChoppedBowl/Chopped"), 1);
}

TEST_F(Drag75aTest, TheChoppedCarrotsWaitForThePotAndTheFireThenMakeTheCurry) {
  Place("Carrots", "RabbitSpot");
  Seconds(1.0);
  const engine::Vec3 home = At("ChoppedBowl/Chopped");
  Place("ChoppedBowl/Chopped", "StoveSpot");
  EXPECT_EQ(At("ChoppedBowl/Chopped"), home);
  Place("Pot", "StoveSpot");
  Place("ChoppedBowl/Chopped", "StoveSpot");
  EXPECT_EQ(At("ChoppedBowl/Chopped"), home);
  EXPECT_EQ(Showing("Stove", "TurnOn-cari"), "");

  Place("Match", "StoveSpot");
  EXPECT_EQ(Showing("Stove", "TurnOn-fire_pot"), "TurnOn-fire_pot");
  Place("ChoppedBowl/Chopped", "StoveSpot");
  EXPECT_EQ(Showing("Stove", "TurnOn-cari"), "TurnOn-cari");
  EXPECT_EQ(AnimationsPlayed("Stove").back(), "name2");
  EXPECT_TRUE(won());
}

}  // namespace
}  // namespace marble::testing
