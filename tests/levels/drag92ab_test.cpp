// The freezing caveman: the bolt sets the dead tree alight; only then does the stick, held to the
// tree, catch fire and turn into the torch, which lights the campfire and wins 2 s later.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag92abTest : public LevelFixture {};

TEST_F(Drag92abTest, TheStickTouchingTheTreeBeforeTheBoltChangesNothingAndGoesHome) {
  OpenLevel("drag92ab");
  const engine::Vec3 home = At("Stick");
  const int sentBack = Sounds("thaXuong");
  Drag("Stick", "Tree");
  Seconds(0.5);
  EXPECT_TRUE(Part("Stick").activeSelf());
  EXPECT_TRUE(Part("Tree").activeSelf());
  EXPECT_FALSE(Part("Torch").activeSelf());
  EXPECT_TRUE(HintManager::Instance()->isHint2);
  EXPECT_EQ(At("Stick"), home);
  EXPECT_EQ(Sounds("thaXuong"), sentBack + 1);
  EXPECT_EQ(CountOf("Stick"), 0);
}

TEST_F(Drag92abTest, TheBurningTreeLightsTheStickAndTheTorchLightsTheCampfire) {
  OpenLevel("drag92ab");
  Place("Bolt", "CloudSpot");
  EXPECT_TRUE(Part("Tree/TreeFire").activeSelf());
  EXPECT_EQ(CountOf("Stick"), 1);

  DragTo("Stick", At("Stick") + engine::Vec3{2, 0, 0});  // let go on the sand: it goes home
  Seconds(0.5);
  EXPECT_TRUE(Part("Stick").activeSelf());

  Drag("Stick", "Tree");
  EXPECT_FALSE(Part("Stick").activeSelf());
  EXPECT_FALSE(Part("Tree").activeSelf()) << "the fire has passed from the tree to the stick";
  EXPECT_TRUE(Part("Torch").activeSelf());
  EXPECT_FALSE(HintManager::Instance()->isHint2);
  EXPECT_EQ(CountOf("Stick"), 1) << "the contact counts nothing";

  PlaceAndArrive("Torch", "CampfireSpot");
  EXPECT_FALSE(HintManager::Instance()->isHint3);
  EXPECT_EQ(AnimationsPlayed("Caveman").back(), "warm");
  EXPECT_EQ(Showing("Caveman", "fire"), "flames");
  Seconds(1.9);
  EXPECT_FALSE(won());
  Seconds(0.2);
  EXPECT_TRUE(won());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
