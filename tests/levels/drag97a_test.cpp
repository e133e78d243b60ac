// The coat at the bus stop: picking the coat up takes it off the gentleman, and sliding it home
// puts it back on him; a press during that slide is overtaken by its end.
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

TEST_F(Drag97aTest, AGlideHomeEndingUnderANewPressStillPutsTheCoatBack) {
  OpenLevel("drag97a");
  const engine::Vec3 home = Piece("Coat")._initPos;
  DragTo("Coat", home + engine::Vec3{0, -4, 0});  // let go far from the girl: it slides home
  Frames(3);
  ASSERT_NE(At("Coat"), home);
  game->PointerDown(OnScreen(At("Coat")));  // caught mid-slide
  Frames(1);
  ExpectCoatOnTheMan(false);
  Seconds(0.5);  // held still while the old slide runs out
  ExpectCoatOnTheMan(true);
  EXPECT_FALSE(CoatDrawn());

  // Still held, it can go on the girl all the same.
  game->PointerMove(OnScreen(At("GirlSpot")));
  Frames(1);
  game->PointerUp(OnScreen(At("GirlSpot")));
  Seconds(0.5);
  EXPECT_TRUE(won());
  EXPECT_EQ(Showing("Girl", "coat"), "coat_girl");
  EXPECT_FALSE(Part("Brr").activeSelf());
  EXPECT_FALSE(Part("Fan").activeSelf());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
