// The cola fountain: the bottle goes on its circle first and is the only piece that counts; the
// candy dropped into it sets off the fizz, and the fountain wins 1.8 s after the candy lands.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag5aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag5a");
  }
};

TEST_F(Drag5aTest, TheCandyFitsOnlyOnceTheBottleIsInAndNeverCounts) {
  struct Case {
    const char* name;
    bool candyTriedFirst;  // the candy is dropped on the bottle's mouth before the bottle is in
    bool bottleIn;
  };
  for (const Case& c : {Case{"the candy alone", true, false}, Case{"the bottle, then the candy", false, true},
                        Case{"the candy too early, the bottle, the candy again", true, true}}) {
    SCOPED_TRACE(c.name);
    OpenLevel("drag5a");
    const engine::Vec3 home = At("Candy");
    if (c.candyTriedFirst) {
      Place("Candy", "BottleMouth");
      EXPECT_EQ(At("Candy"), home);
      EXPECT_TRUE(Part("Candy").activeSelf());
      EXPECT_EQ(CountOf("Candy"), 0);
    }
    if (c.bottleIn) Place("Bottle", "BottleSpot");
    Place("Candy", "BottleMouth");
    EXPECT_EQ(Part("Candy").activeSelf(), !c.bottleIn);
    EXPECT_EQ(CountOf("Candy"), c.bottleIn ? 1 : 0);
    EXPECT_EQ(Showing("Experiment", "TurnOn-cola"), c.bottleIn ? "cola" : "");
    Seconds(3);
    EXPECT_EQ(won(), c.bottleIn);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
  }
}

TEST_F(Drag5aTest, TheFountainWinsOnePointEightSecondsAfterTheCandyLands) {
  Place("Bottle", "BottleSpot");
  EXPECT_EQ(Showing("Experiment", "coca_shadow"), "coca_shadow");
  EXPECT_EQ(Showing("Experiment", "napcola"), "napcola");
  Drag("Candy", "BottleMouth");
  int frames = 0;
  while (Part("Candy").activeSelf() && frames++ < 60) Frames(1);  // it hides as it lands
  ASSERT_FALSE(Part("Candy").activeSelf());
  EXPECT_EQ(AnimationsPlayed("Experiment").back(), "fizz");
  Seconds(1.75);
  EXPECT_FALSE(won());
  Seconds(0.1);
  EXPECT_TRUE(won());
  EXPECT_EQ(AnimationsPlayed("Experiment").back(), "fountain");
  EXPECT_EQ(CountOf("Bottle"), 1);
}

}  // namespace
}  // namespace marble::testing
