// The birthday cake: each candle lights up in its own place on the cake, whatever the order, and
// the party shows only with the third.
#include <algorithm>

#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag49aTest : public LevelFixture {};

TEST_F(Drag49aTest, EachCandleLightsItsOwnPlaceAndTheThirdStartsTheParty) {
  const std::vector<std::vector<int>> orders = {{1, 2, 3}, {3, 1, 2}, {2, 3, 1}};
  for (const std::vector<int>& order : orders) {
    SCOPED_TRACE(std::to_string(order[0]) + " first");
    OpenLevel("drag49a");
    std::vector<int> lit;
    for (int n : order) {
      EXPECT_FALSE(Part("Party").activeSelf());
      Place("Candle" + std::to_string(n), "CakeSpot");
      lit.push_back(n);
      for (int c = 1; c <= 3; ++c) {
        const bool shouldBeLit = std::find(lit.begin(), lit.end(), c) != lit.end();
        EXPECT_EQ(Part("Candle" + std::to_string(c) + "Lit").activeSelf(), shouldBeLit) << "candle " << c;
      }
    }
    EXPECT_TRUE(Part("Party").activeSelf());
    EXPECT_TRUE(won());
  }
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
