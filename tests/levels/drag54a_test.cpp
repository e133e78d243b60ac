// The starving boy: how full he looks follows how many foods he has had, not which one just
// arrived, so every food can be the first, the second or the third.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag54aTest : public LevelFixture {};

TEST_F(Drag54aTest, EachBiteMakesHimAStepFullerWhicheverFoodItWas) {
  const std::vector<std::vector<const char*>> orders = {
      {"HotDog", "Pizza", "Burger"}, {"Burger", "HotDog", "Pizza"}, {"Pizza", "Burger", "HotDog"}};
  const char* const steps[] = {"better", "yum"};
  for (const auto& order : orders) {
    SCOPED_TRACE(std::string("first ") + order[0]);
    OpenLevel("drag54a");
    EXPECT_EQ(AnimationsPlayed("Boy").back(), "starving");
    for (std::size_t n = 0; n < 2; ++n) {
      PlaceAndArrive(order[n], "BoySpot");
      EXPECT_EQ(AnimationsPlayed("Boy").back(), steps[n]) << "after " << order[n];
    }
    PlaceAndArrive(order[2], "BoySpot");
    EXPECT_EQ(AnimationsPlayed("Boy").back(), "burp");
    EXPECT_FALSE(won());
    Seconds(1.95);
    EXPECT_FALSE(won());
    EXPECT_EQ(AnimationsPlayed("Boy").back(), "full");  // the burp has played out
    Seconds(0.1);
    EXPECT_TRUE(won());
  }
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
