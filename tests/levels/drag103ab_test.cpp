// The grand opening and the rocket's key: the one piece is hidden until it is picked up, shows from
// the press on (even when it is let go short and slides back), and its arrival ends the level.
#include "platform/animator.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

struct HiddenPiece {
  const char* level;
  const char* piece;
  const char* target;
  double winDelay;
};

const HiddenPiece kLevels[] = {
    {"drag103ab", "Scissors", "MayorSpot", 0},
    {"drag104ab", "Key", "RocketSpot", 2},
};

class HiddenPieces : public LevelFixture {
 protected:
  bool Drawn(const char* piece) { return PartComponent<engine::SpriteRenderer>(piece).enabled(); }
};

TEST_F(HiddenPieces, ThePieceShowsFromThePressOnAndItsArrivalEndsTheLevel) {
  for (const HiddenPiece& l : kLevels) {
    SCOPED_TRACE(l.level);
    OpenLevel(l.level);
    EXPECT_FALSE(Drawn(l.piece));
    const engine::Vec3 home = At(l.piece);
    DragTo(l.piece, home + engine::Vec3{0, 1.5f, 0});  // let go short of the target
    EXPECT_TRUE(Drawn(l.piece));
    Seconds(0.5);
    EXPECT_EQ(At(l.piece), home);
    EXPECT_TRUE(Drawn(l.piece)) << "nothing hides it again";
    EXPECT_EQ(CountOf(l.piece), 0);

    Place(l.piece, l.target);
    EXPECT_FALSE(Part(l.piece).activeSelf());
    EXPECT_EQ(CountOf(l.piece), 0) << "it counts nothing";
    Seconds(l.winDelay);
    EXPECT_TRUE(won());
  }
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(HiddenPieces, TheMayorCutsTheRibbon) {
  OpenLevel("drag103ab");
  EXPECT_EQ(Showing("Mayor", "keo"), "");
  Place("Scissors", "MayorSpot");
  EXPECT_EQ(AnimationsPlayed("Mayor").back(), "cut");
  EXPECT_FALSE(Part("Bubble").activeSelf());
  Seconds(1);
  EXPECT_EQ(Showing("Mayor", "keo"), "keo");
  EXPECT_EQ(Showing("Mayor", "ribbon"), "ribbon_cut");
}

TEST_F(HiddenPieces, TheRocketKeyTurnsTheLightGreenAndLiftsOffBeforeTheWin) {
  OpenLevel("drag104ab");
  DragTo("Key", At("RocketSpot"));
  Frames(30);
  EXPECT_TRUE(PartComponent<engine::Animator>("Rocket").isPlaying());
  EXPECT_TRUE(Part("LightGo").activeSelf());
  EXPECT_TRUE(Part("Smoke").activeSelf());
  EXPECT_FALSE(Part("LightOff").activeSelf());
  EXPECT_FALSE(Part("Bubble").activeSelf());
  EXPECT_FALSE(won());
  Seconds(2);
  EXPECT_TRUE(won()) << "the win comes although the key hid itself";
}

}  // namespace
}  // namespace marble::testing
