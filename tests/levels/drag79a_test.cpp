// The drying rack: the posts and the bar stand up while held and lie flat once slid home; the
// girl's shirt cannot be touched until the rack is built, comes off her when picked up and goes
// back on when it slides home; hung on the line, the sun comes out and the level is won.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag79aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag79a");
  }
  const std::string& Picture(const std::string& piece) const { return PartComponent<engine::SpriteRenderer>(piece).sprite; }
  bool Drawn(const std::string& piece) const { return PartComponent<engine::SpriteRenderer>(piece).enabled(); }
  engine::Vec2 Screen(engine::Vec3 world) const {
    const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  void BuildTheRack() {
    Place("Posts", "RackSpot");
    Place("Bar", "RackSpot");
    Place("Rope", "RackSpot");
  }
};

TEST_F(Drag79aTest, TheBarLiesFlatAfterASendBackAndStandsUpWhenPickedUpAgain) {
  EXPECT_EQ(Picture("Bar"), "sprites/drag79a/bar_b");
  Place("Bar", "RackSpot");  // before the posts: it slides home
  EXPECT_EQ(Picture("Bar"), "sprites/drag79a/bar_b");

  const engine::Vec2 bar = Screen(At("Bar"));
  game->PointerDown(bar);
  Frames(1);
  EXPECT_EQ(Picture("Bar"), "sprites/drag79a/bar_a");
  game->PointerUp(bar);
  Seconds(0.5);
  EXPECT_EQ(Picture("Bar"), "sprites/drag79a/bar_b");

  Place("Posts", "RackSpot");
  DragTo("Bar", At("RackSpot"));
  EXPECT_EQ(Picture("Bar"), "sprites/drag79a/bar_a");  // accepted, it stands up on its way
  Seconds(0.5);
  EXPECT_EQ(Showing("Girl", "TurnOn-wood_ngang"), "TurnOn-wood_ngang");
}

TEST_F(Drag79aTest, TheShirtIsInertUntilTheRackIsBuilt) {
  const engine::Vec3 home = At("Shirt");
  Place("Posts", "RackSpot");
  Place("Bar", "RackSpot");
  const int lifts = Sounds("vuotLen");
  DragTo("Shirt", At("LineSpot"));
  Seconds(0.5);
  EXPECT_EQ(At("Shirt"), home);
  EXPECT_EQ(Sounds("vuotLen"), lifts);
  EXPECT_FALSE(Drawn("Shirt"));
  EXPECT_EQ(Showing("Girl", "TurnOf-ao1"), "shirt_a");
  EXPECT_EQ(Showing("Girl", "TurnOf-ao2"), "shirt_b");
}

TEST_F(Drag79aTest, TheShirtComesOffWhenPickedUpAndGoesBackOnWhenItSlidesHome) {
  BuildTheRack();
  const engine::Vec3 home = At("Shirt");
  const engine::Vec2 shirt = Screen(home);
  game->PointerDown(shirt);
  Frames(1);
  EXPECT_TRUE(Drawn("Shirt"));
  EXPECT_EQ(Showing("Girl", "TurnOf-ao1"), "");
  EXPECT_EQ(Showing("Girl", "TurnOf-ao2"), "");
  game->PointerUp(shirt);
  Seconds(0.5);
  EXPECT_EQ(At("Shirt"), home);
  EXPECT_FALSE(Drawn("Shirt"));
  EXPECT_EQ(Showing("Girl", "TurnOf-ao1"), "shirt_a");
  EXPECT_EQ(Showing("Girl", "TurnOf-ao2"), "shirt_b");
}

TEST_F(Drag79aTest, HungOnTheLineTheSunComesOutAndThenTheLevelIsWon) {
  BuildTheRack();
  PlaceAndArrive("Shirt", "LineSpot");
  EXPECT_EQ(Showing("Girl", "TurnOn-shirt"), "TurnOn-shirt");
  EXPECT_EQ(AnimationsPlayed("Girl").back(), "name2");
  EXPECT_FALSE(HintManager::Instance()->isHint4);
  EXPECT_EQ(CountOf("Posts"), 3);  // the shirt adds to no count
  EXPECT_FALSE(won());
  Seconds(1.5);
  EXPECT_EQ(AnimationsPlayed("Girl").back(), "name3");
  EXPECT_TRUE(won());
}

}  // namespace
}  // namespace marble::testing
