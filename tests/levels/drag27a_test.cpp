// Lunch at the zoo: each food goes to its own animal, in any order, and stays in its paws; with all
// three fed every animal munches and the level is won. Food given to the wrong animal glides home.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

struct Feeding {
  const char* food;
  const char* spot;
  const char* animal;
};
const Feeding kFeedings[] = {{"Meat", "TigerSpot", "Tiger"}, {"Bamboo", "PandaSpot", "Panda"}, {"Carrot", "RabbitSpot", "Rabbit"}};

class Drag27aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag27a");
  }
};

TEST_F(Drag27aTest, EachAnimalIsHungryUntilAllAreFedThenAllMunchAndTheFoodStaysInTheirPaws) {
  for (const Feeding& f : kFeedings) EXPECT_EQ(AnimationsPlayed(f.animal).back(), "hungry") << f.animal;
  for (std::size_t n = 0; n < std::size(kFeedings); ++n) {
    const Feeding& f = kFeedings[n];
    Drag(f.food, f.spot);
    Seconds(0.5);
    EXPECT_TRUE(Part(f.food).activeSelf()) << f.food;
    EXPECT_EQ(won(), n + 1 == std::size(kFeedings)) << "after " << f.food;
  }
  Seconds(2);
  for (const Feeding& f : kFeedings) {
    EXPECT_EQ(AnimationsPlayed(f.animal).back(), "eat") << f.animal;
    EXPECT_TRUE(Part(f.food).activeSelf()) << f.food;
    EXPECT_EQ(At(f.food).x, At(f.spot).x) << f.food;
    EXPECT_EQ(At(f.food).y, At(f.spot).y) << f.food;
    EXPECT_FALSE(Piece(f.food).isDrag) << f.food;
  }
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(Drag27aTest, FoodDroppedOnAnotherAnimalGlidesHome) {
  const engine::Vec3 home = Piece("Bamboo")._initPos;
  Drag("Bamboo", "TigerSpot");
  Seconds(0.5);
  EXPECT_EQ(At("Bamboo"), home);
  EXPECT_EQ(CountOf("Bamboo"), 0);
}

}  // namespace
}  // namespace marble::testing
