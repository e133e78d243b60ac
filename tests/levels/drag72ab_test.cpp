// The snowy day: the hat, the mittens, the cocoa and the zip's tap share one count, and any three
// of them win. The sledge is only pushed about.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag72abTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag72ab");
  }
};

TEST_F(Drag72abTest, TheSledgeStaysWhereItIsLetGoRaisedAndStillMovableAndCountsNothing) {
  const engine::Vec3 spot = At("BoySpot");
  DragTo("Sledge", spot);
  Seconds(0.5);
  EXPECT_LT(engine::Distance(At("Sledge"), spot), 1e-3f);
  EXPECT_EQ(PartComponent<engine::SpriteRenderer>("Sledge").sortingOrder, Piece("Sledge").layerUp);
  EXPECT_TRUE(Part("Sledge").activeSelf());
  EXPECT_TRUE(Piece("Sledge").isDrag);
  EXPECT_EQ(CountOf("Sledge"), 0);
  EXPECT_EQ(Sounds("thaXuong"), 0);

  const engine::Vec3 elsewhere = spot + engine::Vec3{2.5f, 1.0f, 0};
  DragTo("Sledge", elsewhere);
  Seconds(0.5);
  EXPECT_LT(engine::Distance(At("Sledge"), elsewhere), 1e-3f);
  EXPECT_EQ(CountOf("Sledge"), 0);
}

TEST_F(Drag72abTest, AnEarlyZipClosesTheCoatWithoutWinningAndTheThirdThingWins) {
  Place("Hat", "BoySpot");
  Tap("Zip");
  EXPECT_EQ(AnimationsPlayed("Boy").back(), "win");
  EXPECT_EQ(CountOf("Hat"), 2);
  Seconds(1.5);  // the zip's own check has come and gone
  EXPECT_EQ(AnimationsPlayed("Boy").back(), "win_loop");
  EXPECT_FALSE(won());

  Tap("Zip");  // a zip closes once
  EXPECT_EQ(CountOf("Hat"), 2);
  Place("Cocoa", "BoySpot");
  EXPECT_TRUE(won());
}

// A tap while the third thing still glides takes the count from 2 to 4 in one go: three or more
// is warm enough, so the level is still won (the arrival and the zip's check both call the win;
// the game takes the first).
TEST_F(Drag72abTest, AZipTappedWhileTheThirdThingGlidesStillWins) {
  Place("Hat", "BoySpot");
  Place("Gloves", "BoySpot");
  DragTo("Cocoa", At("BoySpot") + engine::Vec3{1.2f, 0.8f, 0});  // near: it glides the rest
  ASSERT_TRUE(Part("Cocoa").activeSelf()) << "the cocoa should still be gliding";
  Tap("Zip");
  EXPECT_EQ(CountOf("Hat"), 4);
  Seconds(1.5);
  EXPECT_TRUE(won());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
