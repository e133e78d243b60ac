// The marathon runner: the water and the towel in either order, each moving the thermometer one
// picture on; the arrival that finds both counted moves it the whole way.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag22aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag22a");
  }
  // Which of the three thermometer pictures show.
  std::vector<bool> Pictures() const { return {Part("Hot").activeSelf(), Part("Warm").activeSelf(), Part("Cool").activeSelf()}; }
  void UntilArrived(const std::string& piece) {
    for (int i = 0; i < 60 && Part(piece).activeSelf(); ++i) Frames(1);
    ASSERT_FALSE(Part(piece).activeSelf()) << piece << " never arrived";
  }
};

TEST_F(Drag22aTest, EachPieceInTurnMovesThePicturesOneStepAndTheSecondWins) {
  struct Piece {
    const char* name;
    const char* spot;
  };
  const Piece glass{"Glass", "DrinkSpot"}, towel{"Towel", "NeckSpot"};
  for (const auto& [first, second] : {std::pair{glass, towel}, std::pair{towel, glass}}) {
    SCOPED_TRACE(std::string(first.name) + " first");
    OpenLevel("drag22a");
    EXPECT_EQ(Pictures(), (std::vector<bool>{true, false, false}));
    Drag(first.name, first.spot);
    UntilArrived(first.name);
    EXPECT_EQ(Pictures(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(won());
    Drag(second.name, second.spot);
    UntilArrived(second.name);
    EXPECT_EQ(Pictures(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(HintManager::Instance()->isHint1);
    EXPECT_FALSE(HintManager::Instance()->isHint2);
    EXPECT_EQ(AnimationsPlayed("Runner").back(), "cheer");
    EXPECT_TRUE(won());
  }
}

// Both let go beside their spots, the second while the first still glides: the first arrival
// already sees the count at 2, takes the pictures to the last one and wins; the second arrival,
// passing through the middle picture again, leaves the last one showing.
TEST_F(Drag22aTest, TwoQuickReleasesTheFirstArrivalRunsTheCountTwoStep) {
  const engine::Vec3 beside{0.9f, -0.6f, 0};
  DragTo("Towel", At("NeckSpot") + beside);
  DragTo("Glass", At("DrinkSpot") + beside);
  ASSERT_TRUE(Part("Towel").activeSelf()) << "the towel landed before the glass was let go";
  EXPECT_EQ(CountOf("Towel"), 2);
  UntilArrived("Towel");
  EXPECT_TRUE(Part("Glass").activeSelf());
  EXPECT_EQ(Pictures(), (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(HintManager::Instance()->isHint1);
  EXPECT_TRUE(won());
  UntilArrived("Glass");
  EXPECT_EQ(Pictures(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(AnimationsPlayed("Runner").back(), "cheer");
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
