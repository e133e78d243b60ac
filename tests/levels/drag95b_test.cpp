// The baby turtle: it crawls only over the sand, even while a panel blocks the other pieces,
// passes over things that are not the sea, and once it touches the water it swims and stays.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag95bTest : public LevelFixture {};

TEST_F(Drag95bTest, ItCrawlsInsideTheSandDuringABlockAndIgnoresWhatIsNotTheSea) {
  OpenLevel("drag95b");
  controller().isOnSetting = true;
  const float depth = At("Turtle").z;
  DragTo("Turtle", {9, -12, depth});
  EXPECT_EQ(At("Turtle"), (engine::Vec3{4.4f, -6.2f, depth})) << "clamped to the sand, inside a tablet's view, depth kept";
  DragTo("Turtle", At("Bucket"));  // over a bucket: not the sea
  Seconds(0.5);
  EXPECT_FALSE(won());
  EXPECT_TRUE(Part("Crab").activeSelf());
  EXPECT_TRUE(HintManager::Instance()->isHint1);
  controller().isOnSetting = false;
}

TEST_F(Drag95bTest, TheSeaEndsTheCrawlShoosTheCrabAndTheGullAndWins) {
  OpenLevel("drag95b");
  Drag("Turtle", "Sea");
  EXPECT_TRUE(won());
  EXPECT_TRUE(Part("Turtle").activeSelf()) << "the turtle stays in view";
  EXPECT_FALSE(Part("Crab").activeSelf());
  EXPECT_FALSE(Part("Gull").activeSelf());
  EXPECT_FALSE(HintManager::Instance()->isHint1);
  EXPECT_EQ(AnimationsPlayed("Turtle").back(), "swim");
  const engine::Vec3 reached = At("Turtle");
  DragTo("Turtle", {0, -6, reached.z});
  EXPECT_EQ(At("Turtle"), reached) << "it no longer follows the finger";
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
