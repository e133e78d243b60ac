// Toothy's germ: the pick, the toothbrush and the filling, in that order. The pick startles the
// germ and it settles again; the toothbrush washes it away and it is gone once that has played;
// the filling makes Toothy beam and wins. The first tool switches the lamp on and the pain off.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag24aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag24a");
  }
  void Place(const std::string& piece) {
    Drag(piece, "HoleSpot");
    Seconds(0.5);
    ASSERT_FALSE(Part(piece).activeSelf()) << piece << " never arrived";
  }
};

TEST_F(Drag24aTest, AToolOutOfTurnSlidesBackToTheTray) {
  struct Case {
    const char* tool;
    int placedBefore;  // of pick, brush
  };
  for (const Case& early : {Case{"Brush", 0}, Case{"Syringe", 0}, Case{"Syringe", 1}}) {
    SCOPED_TRACE(std::string(early.tool) + " with " + std::to_string(early.placedBefore) + " placed");
    OpenLevel("drag24a");
    if (early.placedBefore >= 1) Place("Pick");
    const engine::Vec3 home = At(early.tool);
    Drag(early.tool, "HoleSpot");
    Seconds(0.5);
    EXPECT_EQ(At(early.tool), home);
    EXPECT_EQ(CountOf(early.tool), early.placedBefore);
  }
}

TEST_F(Drag24aTest, InOrderTheGermIsStartledThenWashedAwayAndTheFillingWins) {
  EXPECT_TRUE(Part("Ouch").activeSelf());
  EXPECT_FALSE(Part("Beam").activeSelf());
  Place("Pick");
  EXPECT_FALSE(Part("Ouch").activeSelf());
  EXPECT_TRUE(Part("Beam").activeSelf());
  Seconds(0.5);  // the startle is 0.6 s long
  const std::vector<std::string> played = AnimationsPlayed("Germ");
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(std::vector(played.end() - 2, played.end()), (std::vector<std::string>{"startle", "taunt"}));
  Place("Brush");
  EXPECT_TRUE(Part("Germ").activeSelf());
  Seconds(0.6);  // the wash is 1 s long
  EXPECT_FALSE(Part("Germ").activeSelf());
  EXPECT_FALSE(won());
  Place("Syringe");
  EXPECT_EQ(AnimationsPlayed("Tooth").back(), "beam");
  EXPECT_TRUE(won());
  HintManager& hints = *HintManager::Instance();
  EXPECT_FALSE(hints.isHint1 || hints.isHint2 || hints.isHint3);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
