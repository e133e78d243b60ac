// The leaking kennel: the hammer starts the two-step closing that ends with the sky clearing, and
// the win waits 3 s from the hammer's landing.
#include "platform/animator.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag107aTest : public LevelFixture {};

TEST_F(Drag107aTest, TheHammerPlaysTheClosingThenClearsTheSkyAndTheWinWaitsThreeSeconds) {
  OpenLevel("drag107a");
  Place("Plank", "KennelSpot");
  EXPECT_EQ(Showing("Kennel", "wood"), "wood_TURNON");
  Place("Nail", "KennelSpot");
  EXPECT_EQ(Showing("Kennel", "nail_TURN"), "nail_TURNON");
  PlaceAndArrive("Hammer", "KennelSpot");
  EXPECT_FALSE(PartComponent<engine::Animator>("Sky").isPlaying());
  Seconds(2.0);
  const std::vector<std::string> played = AnimationsPlayed("Kennel");
  ASSERT_GE(played.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(played.end() - 3, played.end()),
            (std::vector<std::string>{"idle2", "idle3", "win"}));
  EXPECT_TRUE(PartComponent<engine::Animator>("Sky").isPlaying());
  EXPECT_EQ(Showing("Kennel", "wood"), "wood_TURNON") << "the closing keeps the mended roof";
  EXPECT_FALSE(won());
  Seconds(1.1);
  EXPECT_TRUE(won());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
