// The scarecrow goes up in order: pole, straw, coat. A piece dropped out of turn slides home.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class DgTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("dg");
  }
  // Drops `piece` on its spot and lets any glide finish.
  void Place(const std::string& piece, const std::string& spot) {
    Drag(piece, spot);
    Seconds(0.5);
  }
};

TEST_F(DgTest, EachPieceFitsOnlyInItsTurn) {
  struct Case {
    const char* piece;
    const char* spot;
    int countBefore;  // pieces already up
  };
  // Straw and coat refused on an empty pole; the coat refused on a bare pole.
  for (const Case& early : {Case{"Straw", "StrawSpot", 0}, Case{"Coat", "CoatSpot", 0}, Case{"Coat", "CoatSpot", 1}}) {
    SCOPED_TRACE(std::string(early.piece) + " with " + std::to_string(early.countBefore) + " placed");
    OpenLevel("dg");
    if (early.countBefore >= 1) Place("Log", "PoleSpot");
    const engine::Vec3 home = Piece(early.piece)._initPos;
    Place(early.piece, early.spot);
    EXPECT_EQ(CountOf(early.piece), early.countBefore);
    EXPECT_TRUE(Part(early.piece).activeSelf());
    EXPECT_EQ(At(early.piece), home);
  }
}

TEST_F(DgTest, InOrderTheThirdArrivalDressesTheScarecrowAndWins) {
  Place("Log", "PoleSpot");
  EXPECT_EQ(AnimationsPlayed("Scarecrow").back(), "stand");
  EXPECT_FALSE(Part("Log").activeSelf());
  Place("Straw", "StrawSpot");
  EXPECT_EQ(Showing("Scarecrow", "leaf"), "leaf_TURNON");
  EXPECT_FALSE(won());
  Place("Coat", "CoatSpot");
  EXPECT_EQ(CountOf("Coat"), 3);
  EXPECT_EQ(AnimationsPlayed("Scarecrow").back(), "scare");
  EXPECT_TRUE(won());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(DgTest, EachArrivalClearsItsHintStep) {
  HintManager& hints = *HintManager::Instance();
  hints.CallHint();
  EXPECT_TRUE(Part("Hint1").activeSelf());
  Place("Log", "PoleSpot");
  EXPECT_FALSE(hints.isHint1);
  EXPECT_FALSE(Part("Hint1").activeSelf());
  EXPECT_TRUE(Part("Hint2").activeSelf());
  Place("Straw", "StrawSpot");
  EXPECT_TRUE(Part("Hint3").activeSelf());
}

}  // namespace
}  // namespace marble::testing
