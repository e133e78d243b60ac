// The genie's lamp: the first rub shakes the lamp; only rubbing after its puff has ended counts,
// strokes add up across releases, and the genie comes out once.
#include "levels/rub_piece.h"
#include "platform/animator.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class DragDen106Test : public LevelFixture {
 protected:
  RubPiece& Lamp() { return PartComponent<RubPiece>("Lamp"); }
};

TEST_F(DragDen106Test, OnlyRubbingAfterThePuffCountsAcrossStrokesAndTheGenieComesOnce) {
  OpenLevel("dragden106");
  int wins = 0;
  controller().m_WinAction.Add([&] { ++wins; });
  HintManager& hints = *HintManager::Instance();

  Rub("Lamp", 20);  // the first rub starts the shake; the lamp is not ready yet
  EXPECT_TRUE(PartComponent<engine::Animator>("Lamp").isPlaying());
  EXPECT_FALSE(hints.isHint1);
  EXPECT_FALSE(Lamp().isDrag2);
  EXPECT_EQ(Lamp().count, 0) << "frames before the puff has ended count nothing";

  Seconds(1.5);
  ASSERT_TRUE(Lamp().isDrag2) << "the clip's end opens the second stage";
  Rub("Lamp", 25);
  const std::int32_t afterFirst = Lamp().count;
  EXPECT_GT(afterFirst, 0);
  EXPECT_LE(afterFirst, 40);
  EXPECT_TRUE(hints.isHint2);
  Seconds(1);
  EXPECT_EQ(Lamp().count, afterFirst) << "nothing counts between strokes";

  Rub("Lamp", 25);  // the second stroke carries on from the first
  EXPECT_GT(Lamp().count, 40);
  EXPECT_FALSE(hints.isHint2);
  EXPECT_FALSE(Lamp().isDrag2);
  EXPECT_FALSE(Part("Lamp/Dust").activeSelf());
  EXPECT_EQ(AnimationsPlayed("Genie").back(), "appear");
  Seconds(1.5);  // the count passed 40 within the stroke's last quarter second
  EXPECT_EQ(wins, 0) << "the win waits 2 s after the genie comes out";
  EXPECT_EQ(AnimationsPlayed("Genie").back(), "float");
  Seconds(0.5);
  EXPECT_EQ(wins, 1);

  const std::int32_t atWin = Lamp().count;
  Rub("Lamp", 60);
  Seconds(2.5);
  EXPECT_EQ(wins, 1) << "the genie comes out once";
  EXPECT_EQ(Lamp().count, atWin);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
