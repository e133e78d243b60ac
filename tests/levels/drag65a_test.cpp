// Grandpa's match: the aerial jack fits only once the plug has landed in its socket, not while it
// is still on its way there; the remote counts in any order, and all three switch the match on.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag65aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag65a");
  }
};

TEST_F(Drag65aTest, TheJackIsSentBackWhileThePlugStillGlidesAndFitsOnceItHasLanded) {
  const engine::Vec3 jackHome = Piece("Jack")._initPos;
  Drag("Jack", "AerialSpot");  // before the plug
  Seconds(0.5);
  EXPECT_EQ(At("Jack"), jackHome);

  DragTo("Plug", At("SocketSpot") + engine::Vec3{0.6f, 0.3f, 0});  // near: it glides the rest of the way
  ASSERT_TRUE(Part("Plug").activeSelf()) << "the plug should still be gliding";
  Drag("Jack", "AerialSpot");
  EXPECT_EQ(Sounds("thaXuong"), 2);
  Seconds(0.5);
  EXPECT_FALSE(Part("Plug").activeSelf());
  EXPECT_EQ(At("Jack"), jackHome);
  EXPECT_EQ(CountOf("Plug"), 1);

  Place("Jack", "AerialSpot");
  EXPECT_FALSE(Part("Jack").activeSelf());
  EXPECT_EQ(CountOf("Plug"), 2);
  EXPECT_FALSE(won());
}

TEST_F(Drag65aTest, GrandpaPerksUpAtTheFirstThingAndTheThirdSwitchesTheMatchOn) {
  EXPECT_FALSE(Part("Perk").activeSelf());
  Place("Remote", "GrandpaSpot");
  EXPECT_EQ(Showing("Grandpa", "TurnOn-remote"), "TurnOn-remote");
  EXPECT_TRUE(Part("Perk").activeSelf());
  Place("Plug", "SocketSpot");
  EXPECT_FALSE(Part("AllOn").activeSelf());
  Place("Jack", "AerialSpot");
  EXPECT_TRUE(Part("AllOn").activeSelf());
  EXPECT_FALSE(Part("TV/Dark").activeSelf());
  EXPECT_EQ(AnimationsPlayed("Grandpa").back(), "name2");
  EXPECT_TRUE(won());
}

// The flag is the level's, not the piece's: a level opened again starts with the plug out.
TEST_F(Drag65aTest, OpenedAgainTheJackWaitsForThePlugOnceMore) {
  Place("Plug", "SocketSpot");
  OpenLevel("drag65a");
  const engine::Vec3 jackHome = Piece("Jack")._initPos;
  Place("Jack", "AerialSpot");
  EXPECT_EQ(At("Jack"), jackHome);
  EXPECT_EQ(CountOf("Jack"), 0);
}

}  // namespace
}  // namespace marble::testing
