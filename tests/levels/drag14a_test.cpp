// Leo becomes a clown: face paint, wig and suit in any order; the third wins. His look changes
// only through what he wears.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag14aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag14a");
  }
  void Place(const std::string& piece, const std::string& spot) {
    Drag(piece, spot);
    Seconds(0.5);
  }
};

TEST_F(Drag14aTest, InAnyOrderTheThirdPieceWinsAndLeoKeepsHisAnimation) {
  using Move = std::pair<const char*, const char*>;
  const std::vector<std::vector<Move>> orders = {
      {{"FacePaint", "FaceSpot"}, {"Wig", "HairSpot"}, {"Costume", "SuitSpot"}},
      {{"Costume", "SuitSpot"}, {"Wig", "HairSpot"}, {"FacePaint", "FaceSpot"}},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(std::string("first ") + order.front().first);
    OpenLevel("drag14a");
    const std::size_t animationsBefore = AnimationsPlayed("Leo").size();
    // In his pyjamas: the top hides the suit, and nothing is on his face or head yet.
    EXPECT_EQ(Showing("Leo", "body"), "body");
    EXPECT_EQ(Showing("Leo", "TurnOn-face"), "");
    EXPECT_EQ(Showing("Leo", "TurnOn-toc"), "");
    for (std::size_t i = 0; i < order.size(); ++i) {
      EXPECT_FALSE(won());
      Place(order[i].first, order[i].second);
      EXPECT_FALSE(Part(order[i].first).activeSelf());
    }
    EXPECT_TRUE(won());
    EXPECT_EQ(Showing("Leo", "body"), "");  // the pyjama top is off: the suit shows
    EXPECT_EQ(Showing("Leo", "TurnOn-face"), "TurnOn-face");
    EXPECT_EQ(Showing("Leo", "TurnOn-toc"), "TurnOn-toc");
    EXPECT_EQ(AnimationsPlayed("Leo").size(), animationsBefore);
  }
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(Drag14aTest, FacePaintWigAndSuitAreHintStepsOneTwoAndThree) {
  HintManager& hints = *HintManager::Instance();
  hints.CallHint();
  Place("Costume", "SuitSpot");
  EXPECT_FALSE(hints.isHint3);
  EXPECT_TRUE(Part("Hint1").activeSelf());
  Place("FacePaint", "FaceSpot");
  EXPECT_TRUE(Part("Hint2").activeSelf());
  Place("Wig", "HairSpot");
  EXPECT_FALSE(Part("Hint2").activeSelf());
  EXPECT_FALSE(Part("Hint3").activeSelf());
}

}  // namespace
}  // namespace marble::testing
