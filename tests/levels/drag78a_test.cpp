// The basketball court: the boy (a bounded drag) waits for the net and the ball, runs only inside
// the court, runs whatever panel is open, and shoots when he reaches the ball's basket.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag78aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag78a");
  }
};

TEST_F(Drag78aTest, TheBoyStaysPutUntilTheNetAndTheBallAreBothIn) {
  const engine::Vec3 start = At("Boy");
  DragTo("Boy", start + engine::Vec3{-2, 0.5f, 0});
  EXPECT_EQ(At("Boy"), start);
  Place("Net", "RimSpot");
  DragTo("Boy", start + engine::Vec3{-2, 0.5f, 0});
  EXPECT_EQ(At("Boy"), start);
  Place("Ball", "RackSpot");
  DragTo("Boy", start + engine::Vec3{-2, 0.5f, 0});
  EXPECT_LT(engine::Distance(At("Boy"), start + engine::Vec3{-2, 0.5f, 0}), 1e-3f);
  EXPECT_FALSE(won());
}

TEST_F(Drag78aTest, TheBoyNeverLeavesTheCourtAndRunsDuringAnInputBlock) {
  Place("Net", "RimSpot");
  Place("Ball", "RackSpot");
  const float z = At("Boy").z;
  DragTo("Boy", {6, 4, z});  // up and off to the right
  EXPECT_EQ(At("Boy"), (engine::Vec3{4.6f, -1.6f, z}));
  DragTo("Boy", {7, -9, z});  // down into the tray and off to the right, clear of the ball
  EXPECT_EQ(At("Boy"), (engine::Vec3{4.6f, -5.0f, z}));

  controller().isOnSetting = true;
  DragTo("Boy", {1, -3, z});
  EXPECT_LT(engine::Distance(At("Boy"), {1, -3, z}), 1e-3f);
}

TEST_F(Drag78aTest, ReachingTheBallHeShootsAndTheShotWins) {
  Place("Net", "RimSpot");
  Place("Ball", "RackSpot");
  DragTo("Boy", At("BallSpot"));
  EXPECT_EQ(AnimationsPlayed("Hoop").back(), "shoot");
  EXPECT_FALSE(HintManager::Instance()->isHint3);
  EXPECT_FALSE(won());
  Seconds(1.3);
  EXPECT_EQ(AnimationsPlayed("Hoop").back(), "cheer");
  EXPECT_TRUE(won());
  // Once he has shot he no longer runs.
  const engine::Vec3 there = At("Boy");
  DragTo("Boy", there + engine::Vec3{2, 1, 0});
  EXPECT_EQ(At("Boy"), there);
}

}  // namespace
}  // namespace marble::testing
