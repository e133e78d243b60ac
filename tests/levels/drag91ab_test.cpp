// The claw machine: the lever pulls only once the hook, the lever and the coin are all in, and a
// pull works the claw once however long it is dragged; the chocolate bar comes out a second later.
#include "platform/animator.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag91abTest : public LevelFixture {
 protected:
  engine::Animator& lever() const { return PartComponent<engine::Animator>("LeverOn"); }
  engine::Animator& claw() const { return PartComponent<engine::Animator>("Machine"); }
  // Presses the lever and holds it, dragging to and fro, for `frames` frames.
  void Pull(int frames = 10) { Rub("LeverOn", frames); }
};

TEST_F(Drag91abTest, TheLeverDoesNothingBeforeEverythingIsIn) {
  OpenLevel("drag91ab");
  Place("Lever", "LeverSpot");
  Place("Hook", "HookSpot");
  ASSERT_TRUE(Part("LeverOn").activeSelf());
  Pull();
  Seconds(1.5);
  EXPECT_FALSE(lever().enabled());
  EXPECT_FALSE(claw().enabled());
  EXPECT_TRUE(HintManager::Instance()->isHint4);
  EXPECT_EQ(CountOf("Hook"), 2);
  EXPECT_FALSE(won());
}

TEST_F(Drag91abTest, APullWorksTheClawOnceAndWinsASecondLater) {
  OpenLevel("drag91ab");
  Place("Coin", "CoinSpot");
  Place("Lever", "LeverSpot");
  Place("Hook", "HookSpot");
  int wins = 0;
  controller().m_WinAction.Add([&] { ++wins; });
  Pull(30);
  EXPECT_TRUE(lever().enabled());
  EXPECT_FALSE(HintManager::Instance()->isHint4);
  EXPECT_EQ(CountOf("Hook"), 4) << "the pull moves the count past 3, so it fires once";
  EXPECT_FALSE(claw().enabled());
  Seconds(0.4);
  EXPECT_FALSE(won());
  Seconds(0.2);
  EXPECT_TRUE(claw().enabled());
  EXPECT_TRUE(won());
  Pull(30);  // pulled again: nothing more
  Seconds(1.5);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
