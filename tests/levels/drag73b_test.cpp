// The crying baby: only her bottle calms her. It stays in her hands, the gloom and the rain clear
// at once, and the level is won only when her drinking has played.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag73bTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag73b");
  }
};

TEST_F(Drag73bTest, TheBottleStaysWithHerAndTheWinWaitsForTheDrinking) {
  Drag("Bottle", "BabySpot");
  Seconds(0.45);
  EXPECT_TRUE(Part("Bottle").activeSelf());
  EXPECT_LT(engine::Distance(At("Bottle"), At("BabySpot")), 1e-3f);
  EXPECT_FALSE(Piece("Bottle").isDrag);
  EXPECT_TRUE(Part("Bright").activeSelf());
  for (const char* gone : {"Tears", "Gloom", "Storm"}) EXPECT_FALSE(Part(gone).activeSelf()) << gone;
  EXPECT_EQ(AnimationsPlayed("Baby").back(), "name2");
  EXPECT_FALSE(won());

  Seconds(1.7);
  EXPECT_EQ(AnimationsPlayed("Baby").back(), "name3");
  EXPECT_TRUE(won());
  // Placed, the bottle is not picked up again.
  const engine::Vec3 placed = At("Bottle");
  DragTo("Bottle", At("Teddy"));
  EXPECT_EQ(At("Bottle"), placed);
}

// The bottle counts nothing, so the shared drop table cannot see its reach: an edge drop calms her.
TEST_F(Drag73bTest, TheBottleDroppedAtTheEdgeOfTheBabyCalmsHer) {
  const engine::Vec3 edges[] = {{0.2f, 2.0f, 0}, {0.7f, -1.8f, 0}};  // the top of her head, a foot
  for (const engine::Vec3& edge : edges) {
    OpenLevel("drag73b");
    DragTo("Bottle", At("BabySpot") + edge);
    Seconds(0.45);
    EXPECT_FALSE(Part("Gloom").activeSelf()) << edge.x << ", " << edge.y;
  }
}

}  // namespace
}  // namespace marble::testing
