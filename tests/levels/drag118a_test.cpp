// The boy out of toilet paper: one piece and no count. The roll's arrival rebuilds the boy in his
// relieved pose and only then hangs the paper, so the holder keeps it; his worry bubble and the
// empty tube go, and the level is won at once.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag118aTest : public LevelFixture {};

TEST_F(Drag118aTest, TheRollHangsOnTheHolderThroughTheReliefAndCountsNothing) {
  OpenLevel("drag118a");
  EXPECT_EQ(Showing("Boy", "toilet_paper"), "");
  EXPECT_EQ(AnimationsPlayed("Boy").back(), "wait");
  EXPECT_TRUE(Part("Bubble").activeSelf());
  PlaceAndArrive("Roll", "BoySpot");
  EXPECT_TRUE(won());
  EXPECT_EQ(CountOf("Roll"), 0);
  EXPECT_FALSE(Piece("Roll").isDrag);
  EXPECT_FALSE(HintManager::Instance()->isHint1);
  EXPECT_EQ(AnimationsPlayed("Boy").back(), "relief");
  EXPECT_FALSE(Part("Bubble").activeSelf());
  EXPECT_FALSE(Part("Tube").activeSelf());
  Seconds(2);
  EXPECT_EQ(Showing("Boy", "toilet_paper"), "toilet_paper");
  EXPECT_EQ(Showing("Boy", "head"), "head_relieved");
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// Anywhere on the boy or his toilet takes the roll; beside him it slides back to the shelf.
TEST_F(Drag118aTest, ADropAnywhereOnTheBoyTakesTheRoll) {
  struct Drop {
    engine::Vec3 offset;  // from the boy's spot
    const char* where;
    bool taken;
  };
  for (const Drop drop : {Drop{{-0.45f, 2.0f, 0}, "the top of his head", true}, Drop{{-0.1f, -1.9f, 0}, "the foot of the toilet", true},
                          Drop{{1.85f, 0.7f, 0}, "the holder", true}, Drop{{4.1f, -2.4f, 0}, "the floor by the tube", false}}) {
    SCOPED_TRACE(drop.where);
    OpenLevel("drag118a");
    const engine::Vec3 home = At("Roll");
    DragTo("Roll", At("BoySpot") + drop.offset);
    Seconds(0.5);
    EXPECT_EQ(won(), drop.taken);
    if (!drop.taken) {
      EXPECT_EQ(At("Roll"), home);
    }
  }
}

}  // namespace
}  // namespace marble::testing
