// Packing for the trip: the latch (a drag trigger) opens the case whenever it is dragged and
// changes no count; the pen comes with the passport and keeps the count; the cat never goes in.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag80aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag80a");
  }
};

TEST_F(Drag80aTest, DraggingTheLatchOpensTheCaseOnceAndCountsNothing) {
  DragTo("Latch", At("ListSpot"));
  EXPECT_FALSE(Part("Latch").activeSelf());
  EXPECT_FALSE(HintManager::Instance()->isHint2);
  EXPECT_EQ(AnimationsPlayed("Case").back(), "open");
  Seconds(0.6);
  EXPECT_EQ(AnimationsPlayed("Case").back(), "idle");
  EXPECT_EQ(CountOf("Handle"), 0);
}

TEST_F(Drag80aTest, ThePenComesWithThePassportAndTheCatNeverGoesIn) {
  const engine::Vec3 catHome = At("Cat");
  Place("Cat", "CaseSpot");
  EXPECT_EQ(At("Cat"), catHome);
  Place("Handle", "CaseSpot");
  EXPECT_TRUE(Part("HandleOn").activeSelf());
  EXPECT_FALSE(Part("PenBox").activeSelf());
  Place("Passport", "CaseSpot");
  EXPECT_EQ(Showing("Case", "TurnOn-doc"), "TurnOn-doc");
  EXPECT_TRUE(Part("PenBox").activeSelf());
  Frames(1);  // the pen's first frame
  EXPECT_EQ(CountOf("PenBox/Pen"), 2);
  Place("Cat", "CaseSpot");
  EXPECT_EQ(At("Cat"), catHome);
  Place("PenBox/Pen", "ListSpot");
  EXPECT_EQ(Showing("Case", "TurnOn-V"), "TurnOn-V");
  EXPECT_FALSE(Part("Cat").activeSelf());
  EXPECT_EQ(AnimationsPlayed("Case").back(), "win");
  EXPECT_TRUE(won());
}

}  // namespace
}  // namespace marble::testing
