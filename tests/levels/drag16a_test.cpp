// Mia's present: the gift first, then the scissors; the teddy comes out and the level is won
// 0.8 s after the scissors arrive.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag16aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag16a");
  }
};

TEST_F(Drag16aTest, TheScissorsWaitForTheGift) {
  const engine::Vec3 home = At("Scissors");
  Drag("Scissors", "RibbonSpot");
  Seconds(0.5);
  EXPECT_EQ(CountOf("Scissors"), 0);
  EXPECT_EQ(At("Scissors"), home);

  Drag("Gift", "GiftSpot");
  UntilArrived("Gift");
  EXPECT_EQ(Showing("Mia", "TurnOn-hop"), "TurnOn-hop");
  EXPECT_EQ(Showing("Mia", "hop2"), "hop2");
  Drag("Scissors", "RibbonSpot");
  EXPECT_EQ(CountOf("Scissors"), 2);
}

TEST_F(Drag16aTest, TheLidPopsAndTheLevelIsWonEightTenthsOfASecondAfterTheCut) {
  EXPECT_EQ(Showing("Mia", "TurnOn-hop"), "");
  EXPECT_EQ(Showing("Mia", "hop2"), "");
  Drag("Gift", "GiftSpot");
  UntilArrived("Gift");
  EXPECT_FALSE(won());
  Drag("Scissors", "RibbonSpot");
  UntilArrived("Scissors");
  EXPECT_EQ(AnimationsPlayed("Mia").back(), "cut");
  Seconds(0.7);
  EXPECT_FALSE(won());
  Seconds(0.15);
  EXPECT_TRUE(won());
  EXPECT_EQ(AnimationsPlayed("Mia").back(), "joy");
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
