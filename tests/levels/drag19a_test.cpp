// Mama Duck's family, in order: nest, duck, eggs. What the duck's and the eggs' arrivals change
// waits for the count each expects when it lands.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag19aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag19a");
  }
};

TEST_F(Drag19aTest, InTurnTheDuckCheersUpAndTheEggsHatchASecondLaterAndWin) {
  for (const char* slot : {"TurnOn-oga", "head", "body", "wing", "mouth_sad", "TurnOn-egg1"}) EXPECT_EQ(Showing("Ducks", slot), "") << slot;
  PlaceAndArrive("Nest", "NestSpot");
  EXPECT_EQ(Showing("Ducks", "TurnOn-oga"), "lv19/TurnOn-oga");
  PlaceAndArrive("Duck", "DuckSpot");
  EXPECT_EQ(Showing("Ducks", "mouth_sad"), "lv19/mouth_happy");
  EXPECT_EQ(Showing("Ducks", "head"), "lv19/head");
  EXPECT_EQ(Showing("Ducks", "Ellipse 1 copy 3"), "lv19/Ellipse 1 copy 3");
  EXPECT_FALSE(HintManager::Instance()->isHint2);
  PlaceAndArrive("Eggs", "EggSpot");
  EXPECT_EQ(Showing("Ducks", "TurnOn-egg2"), "lv19/TurnOn-egg2");
  EXPECT_EQ(AnimationsPlayed("Ducks").back(), "warm");
  Seconds(0.9);
  EXPECT_FALSE(won());
  Seconds(0.15);
  EXPECT_TRUE(won());
  EXPECT_EQ(AnimationsPlayed("Ducks").back(), "hatch");
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// All three let go one after the other, each beside its spot so that it glides a while: each is
// let go before the one before it lands. The nest's arrival tests no count; the duck lands when
// the eggs have already raised the count to 3, so her change is skipped; the eggs land on the 3
// they wait for, and the level is still won.
TEST_F(Drag19aTest, APieceLetGoBeforeTheEarlierOneLandsSkipsTheEarlierOnesChange) {
  HintManager& hints = *HintManager::Instance();
  const engine::Vec3 beside{0.6f, -0.5f, 0};
  DragTo("Nest", At("NestSpot") + beside);
  DragTo("Duck", At("DuckSpot") + beside);
  DragTo("Eggs", At("EggSpot") + beside);
  EXPECT_TRUE(Part("Duck").activeSelf());
  EXPECT_EQ(CountOf("Eggs"), 3);
  UntilArrived("Nest");
  EXPECT_EQ(Showing("Ducks", "TurnOn-oga"), "lv19/TurnOn-oga");
  UntilArrived("Duck");
  EXPECT_EQ(Showing("Ducks", "head"), "");
  EXPECT_EQ(Showing("Ducks", "mouth_sad"), "");
  EXPECT_TRUE(hints.isHint2);
  UntilArrived("Eggs");
  EXPECT_EQ(Showing("Ducks", "TurnOn-egg1"), "lv19/TurnOn-egg1");
  EXPECT_FALSE(hints.isHint3);
  Seconds(1.05);
  EXPECT_TRUE(won());
}

}  // namespace
}  // namespace marble::testing
