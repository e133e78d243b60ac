// The coat at the bus stop: picking the coat up takes it off the gentleman, and sliding it home
// puts it back on him, even when a finger catches it on the way.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

const char* const kCoatSlots[] = {"marm_f_coat", "mshoulder_f_coat", "marm_b_coat", "mbody_coat", "mshoulder_b_coat"};

class Drag97aTest : public LevelFixture {
 protected:
  void ExpectCoatOnTheMan(bool on) {
    for (const char* slot : kCoatSlots) EXPECT_EQ(Showing("Man", slot), on ? slot : "") << slot;
  }
  bool CoatDrawn() { return PartComponent<engine::SpriteRenderer>("Coat").enabled(); }
};

TEST_F(Drag97aTest, ThePressTakesTheCoatOffAndTheWayHomePutsItBack) {
  OpenLevel("drag97a");
  ExpectCoatOnTheMan(true);
  EXPECT_FALSE(CoatDrawn());

  game->PointerDown(OnScreen(At("Coat")));
  Frames(1);
  ExpectCoatOnTheMan(false);
  EXPECT_TRUE(CoatDrawn());
  EXPECT_EQ(Sounds("vuotLen"), 1);
  game->PointerMove(OnScreen(At("Coat") + engine::Vec3{0, -3, 0}));
  Frames(1);
  game->PointerUp(OnScreen(At("Coat")));
  Frames(1);
  EXPECT_EQ(Sounds("thaXuong"), 1);
  ExpectCoatOnTheMan(false);
  Seconds(0.5);
  EXPECT_EQ(At("Coat"), Piece("Coat")._initPos);
  ExpectCoatOnTheMan(true);
  EXPECT_FALSE(CoatDrawn());
  EXPECT_FALSE(won());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(Drag97aTest, ACoatCaughtOnItsWayHomeStillEndsOnTheManAndCanThenGoToTheGirl) {
  OpenLevel("drag97a");
  const engine::Vec3 home = Piece("Coat")._initPos;
  DragTo("Coat", home + engine::Vec3{0, -4, 0});  // let go far from the girl: it slides home
  Frames(3);
  ASSERT_NE(At("Coat"), home);
  const engine::Vec2 caught = OnScreen(At("Coat"));
  game->PointerDown(caught);  // caught mid-slide: the slide still brings it home
  for (int i = 0; i < 30; ++i) {
    game->PointerMove(OnScreen(engine::Lerp(At("Coat"), At("GirlSpot"), 0.5f)));
    Frames(1);
  }
  EXPECT_EQ(At("Coat"), home);
  ExpectCoatOnTheMan(false);
  game->PointerUp(OnScreen(At("GirlSpot")));
  Seconds(0.5);
  EXPECT_FALSE(won()) << "let go while it was being pulled home";
  EXPECT_EQ(At("Coat"), home);
  ExpectCoatOnTheMan(true);
  EXPECT_FALSE(CoatDrawn());

  Place("Coat", "GirlSpot");
  EXPECT_TRUE(won());
  ExpectCoatOnTheMan(false);
  EXPECT_EQ(Showing("Girl", "coat"), "coat_girl");
  EXPECT_EQ(AnimationsPlayed("Man").back(), "kind");
  for (const char* off : {"Brr", "IceCream", "Fan", "Sunglasses"}) EXPECT_FALSE(Part(off).activeSelf()) << off;
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
