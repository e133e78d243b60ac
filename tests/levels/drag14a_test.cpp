// Stella gets ready for her concert: make-up, hairdo and stage dress in any order; the third wins.
// Her look changes only through what she wears.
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

TEST_F(Drag14aTest, InAnyOrderTheThirdPieceWinsAndStellaKeepsHerAnimation) {
  using Move = std::pair<const char*, const char*>;
  const std::vector<std::vector<Move>> orders = {
      {{"MakeUp", "FaceSpot"}, {"Hairdo", "HairSpot"}, {"Dress", "DressSpot"}},
      {{"Dress", "DressSpot"}, {"Hairdo", "HairSpot"}, {"MakeUp", "FaceSpot"}},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(std::string("first ") + order.front().first);
    OpenLevel("drag14a");
    const std::size_t animationsBefore = AnimationsPlayed("Stella").size();
    // In her bathrobe: it hides the stage dress, and nothing is on her face or head yet.
    EXPECT_EQ(Showing("Stella", "body"), "body");
    EXPECT_EQ(Showing("Stella", "TurnOn-face"), "");
    EXPECT_EQ(Showing("Stella", "TurnOn-toc"), "");
    for (std::size_t i = 0; i < order.size(); ++i) {
      EXPECT_FALSE(won());
      Place(order[i].first, order[i].second);
      EXPECT_FALSE(Part(order[i].first).activeSelf());
    }
    EXPECT_TRUE(won());
    EXPECT_EQ(Showing("Stella", "body"), "");  // the bathrobe is off: the dress shows
    EXPECT_EQ(Showing("Stella", "TurnOn-face"), "TurnOn-face");
    EXPECT_EQ(Showing("Stella", "TurnOn-toc"), "TurnOn-toc");
    EXPECT_EQ(AnimationsPlayed("Stella").size(), animationsBefore);
  }
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(Drag14aTest, MakeUpHairdoAndDressAreHintStepsOneTwoAndThree) {
  HintManager& hints = *HintManager::Instance();
  hints.CallHint();
  Place("Dress", "DressSpot");
  EXPECT_FALSE(hints.isHint3);
  EXPECT_TRUE(Part("Hint1").activeSelf());
  Place("MakeUp", "FaceSpot");
  EXPECT_TRUE(Part("Hint2").activeSelf());
  Place("Hairdo", "HairSpot");
  EXPECT_FALSE(Part("Hint2").activeSelf());
  EXPECT_FALSE(Part("Hint3").activeSelf());
}

}  // namespace
}  // namespace marble::testing
