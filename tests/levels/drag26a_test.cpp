// Grandpa's onion soup: the bag, the board and the knife in any order; the onion, which appears
// in the bag once the bag is on the table, goes on the board last. Its first frame comes in the
// middle of the level and must leave the count alone.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag26aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag26a");
  }
  void Place(const std::string& piece, const std::string& spot) {
    Drag(piece, spot);
    Seconds(0.5);
    ASSERT_FALSE(Part(piece).activeSelf()) << piece << " never arrived";
  }
  static constexpr const char* kOnion = "BagOnTable/Onion";
};

TEST_F(Drag26aTest, TheOnionShownLateKeepsTheCountAndFitsOnlyLast) {
  struct Placing {
    const char* piece;
    const char* spot;
  };
  const Placing bag{"Bag", "BagSpot"}, board{"Board", "BoardSpot"}, knife{"Knife", "KnifeSpot"};
  const std::vector<Placing> orders[] = {{bag, board, knife}, {board, bag, knife}, {board, knife, bag}};
  for (const std::vector<Placing>& order : orders) {
    SCOPED_TRACE(std::string("bag placed ") + (order[0].piece == bag.piece ? "first" : order[1].piece == bag.piece ? "second" : "third"));
    OpenLevel("drag26a");
    EXPECT_FALSE(Part("BagOnTable").activeSelf());
    int placed = 0;
    for (const Placing& p : order) {
      Place(p.piece, p.spot);
      ++placed;
      Frames(2);  // a piece shown now takes its first frame
      EXPECT_EQ(CountOf("Board"), placed);
      if (!Part("BagOnTable").activeSelf() || placed == 3) continue;
      const engine::Vec3 inTheBag = At(kOnion);
      Drag(kOnion, "BoardSpot");
      Seconds(0.5);
      EXPECT_EQ(At(kOnion), inTheBag) << "the onion fitted before its turn";
      EXPECT_EQ(CountOf("Board"), placed);
    }
    ASSERT_TRUE(Part(kOnion).activeInHierarchy());
    Place(kOnion, "BoardSpot");
    EXPECT_EQ(CountOf("Board"), 4);
    EXPECT_FALSE(HintManager::Instance()->isHint4);
  }
}

TEST_F(Drag26aTest, TheOnionIsChoppedThenTheSoupSteamsAndTheLevelIsWonTwoAndAHalfSecondsOn) {
  Place("Knife", "KnifeSpot");
  EXPECT_EQ(Showing("Grandpa", "TurnOn-knife"), "TurnOn-knife");
  Place("Board", "BoardSpot");
  EXPECT_EQ(Showing("Grandpa", "TurnOn-thot"), "TurnOn-thot");
  Place("Bag", "BagSpot");
  Frames(2);
  Place(kOnion, "BoardSpot");
  EXPECT_EQ(AnimationsPlayed("Grandpa").back(), "chop");
  Seconds(1.8);
  EXPECT_EQ(AnimationsPlayed("Grandpa").back(), "soup");
  EXPECT_FALSE(won());
  Seconds(0.4);
  EXPECT_TRUE(won());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
