// Grandma's photo: glasses and ribbon in either order; the second one makes her say cheese.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag15aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag15a");
  }
  // Hides the fixture's own Place: it lets the piece go on its spot, then runs half a second so
  // that the arrival's changes are in before the caller checks them.
  void Place(const std::string& piece, const std::string& spot) {
    Drag(piece, spot);
    Seconds(0.5);
  }
};

TEST_F(Drag15aTest, EitherOrderTheSecondPieceSaysCheeseAndWins) {
  struct Case {
    const char* first;
    const char* firstSpot;
    const char* second;
    const char* secondSpot;
  };
  for (const Case& c : {Case{"Glasses", "GlassesSpot", "Ribbon", "RibbonSpot"}, Case{"Ribbon", "RibbonSpot", "Glasses", "GlassesSpot"}}) {
    SCOPED_TRACE(std::string(c.first) + " first");
    // SetUp has already opened the level, but each order needs a fresh one, since the first case
    // ends with both pieces worn and the level won.
    OpenLevel("drag15a");
    EXPECT_EQ(Showing("Grandma", "TurnOn-Grass"), "");
    EXPECT_EQ(Showing("Grandma", "TurnOn-hair"), "");
    Place(c.first, c.firstSpot);
    EXPECT_FALSE(won());
    EXPECT_EQ(AnimationsPlayed("Grandma").back(), "idle");
    Place(c.second, c.secondSpot);
    EXPECT_TRUE(won());
    EXPECT_EQ(AnimationsPlayed("Grandma").back(), "cheese");
    EXPECT_EQ(Showing("Grandma", "TurnOn-Grass"), "TurnOn-Grass");
    // Showing gives the picture in the slot, not the slot's name, so here the two differ.
    EXPECT_EQ(Showing("Grandma", "TurnOn-hair"), "hair_new");
  }
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(Drag15aTest, TheGlassesAreTheFirstHintStepAndTheRibbonTheSecond) {
  HintManager& hints = *HintManager::Instance();
  hints.CallHint();
  // Placed out of hint order: the ribbon clears step two while hint one stays up, so the glasses
  // then leave no hint to show.
  Place("Ribbon", "RibbonSpot");
  EXPECT_FALSE(hints.isHint2);
  EXPECT_TRUE(Part("Hint1").activeSelf());
  Place("Glasses", "GlassesSpot");
  EXPECT_FALSE(Part("Hint1").activeSelf());
  EXPECT_FALSE(Part("Hint2").activeSelf());
}

}  // namespace
}  // namespace marble::testing
