// The sleepless man and his puppy: the puppy into its basket, then its pillow, changes the dog;
// the sleep bubble on the man sends him to sleep and wins on its own arrival, whatever the count.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag50aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag50a");
  }
};

TEST_F(Drag50aTest, TheSleepBubbleFirstWinsAtOnceWithTheDogsPiecesStillOut) {
  Place("Zzz", "ManSpot");
  EXPECT_TRUE(won());
  EXPECT_EQ(AnimationsPlayed("Man").back(), "sleep");
  EXPECT_TRUE(Part("Puppy").activeSelf());
  EXPECT_TRUE(Part("Pillow").activeSelf());
  EXPECT_EQ(CountOf("Puppy"), 1);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(Drag50aTest, ThePuppyWakesInItsBasketAndThePillowSendsItToSleep) {
  EXPECT_FALSE(Part("DogInBed").activeSelf());
  EXPECT_EQ(AnimationsPlayed("Man").back(), "awake");
  Place("Puppy", "BasketSpot");
  EXPECT_TRUE(Part("DogInBed").activeSelf());
  EXPECT_EQ(AnimationsPlayed("DogInBed").back(), "bark");
  EXPECT_EQ(Showing("DogInBed", "TurnOn-goi"), "");
  EXPECT_EQ(Showing("DogInBed", "bong"), "bong");

  Place("Pillow", "BasketSpot");
  EXPECT_EQ(AnimationsPlayed("DogInBed").back(), "doze");
  EXPECT_EQ(Showing("DogInBed", "TurnOn-goi"), "TurnOn-goi");
  for (const char* gone : {"bong", "z", "z2", "z3", "z4", "z5"}) EXPECT_EQ(Showing("DogInBed", gone), "") << gone;
  EXPECT_FALSE(won());

  Place("Zzz", "ManSpot");
  EXPECT_TRUE(won());
  EXPECT_EQ(AnimationsPlayed("Man").back(), "sleep");
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
