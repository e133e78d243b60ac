// The picnic: the picnic basket appears on the oven once the cake is baked. Its first frame comes
// in the middle of the level and leaves the count alone; the laundry basket is never taken.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag53aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag53a");
  }
  static constexpr const char* kBasket = "Baked/PicnicBasket";
};

TEST_F(Drag53aTest, TheLatePicnicBasketKeepsTheCountWhenItAppears) {
  for (bool lambFirst : {false, true}) {
    SCOPED_TRACE(lambFirst ? "lamb first" : "batter first");
    OpenLevel("drag53a");
    if (lambFirst) Place("Lamb", "GirlSpot");
    EXPECT_FALSE(Part(kBasket).activeInHierarchy());
    Place("Batter", "OvenSpot");
    Frames(2);  // the basket, shown now, takes its first frame
    EXPECT_TRUE(Part(kBasket).activeInHierarchy());
    EXPECT_FALSE(Part("OvenCold").activeSelf());
    EXPECT_EQ(CountOf("Batter"), lambFirst ? 2 : 1);
    EXPECT_EQ(CountOf(kBasket), lambFirst ? 2 : 1);
  }
}

TEST_F(Drag53aTest, TheLaundryBasketIsNeverTakenAndThePicnicPackedWins) {
  for (int tries = 0; tries < 2; ++tries) {
    Place("Laundry", "GirlSpot");
    EXPECT_EQ(CountOf("Laundry"), tries);
    EXPECT_TRUE(Piece("Laundry").isDrag);
    EXPECT_EQ(Showing("Girl", "TurnOn-gio"), "");
    Place(tries == 0 ? "Lamb" : "Batter", tries == 0 ? "GirlSpot" : "OvenSpot");
  }
  EXPECT_EQ(Showing("Girl", "TurnOn-cuu"), "TurnOn-cuu");
  Frames(2);
  Place("Laundry", "GirlSpot");
  EXPECT_EQ(CountOf("Laundry"), 2);
  Place(kBasket, "GirlSpot");
  for (const char* slot : {"TurnOn-gio", "TurnOn-gio2", "TurnOn-banh"}) EXPECT_EQ(Showing("Girl", slot), slot);
  EXPECT_TRUE(won());
  EXPECT_EQ(AnimationsPlayed("Girl").back(), "skip");
  EXPECT_TRUE(Part("Laundry").activeSelf());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
