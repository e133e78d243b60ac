// Panda's birthday: the bamboo counts wherever it is pulled to, in any direction, once it is far
// enough from his nose; the candles come with the cake and keep the count; the candles clear the
// balloon's hint step again, so the third step stays open to the end.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag74aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag74a");
  }
};

TEST_F(Drag74aTest, TheBambooPulledFarEnoughInAnyDirectionCountsWhereItIsLetGo) {
  struct Pull {
    engine::Vec3 by;
    const char* way;
  };
  const Pull pulls[] = {{{0, 2.0f, 0}, "up"}, {{-2.0f, 0, 0}, "left"}, {{1.6f, -1.2f, 0}, "down and right"}, {{0, -5.5f, 0}, "to the tray"}};
  for (const Pull& pull : pulls) {
    SCOPED_TRACE(pull.way);
    OpenLevel("drag74a");
    const engine::Vec3 home = At("Bamboo");
    const int snaps = Sounds("khopVao");
    DragTo("Bamboo", home + pull.by);
    Frames(1);
    EXPECT_EQ(CountOf("Bamboo"), 1);
    EXPECT_FALSE(Part("Bamboo").activeSelf());  // no glide: it arrived where it was let go
    EXPECT_EQ(Sounds("khopVao"), snaps + 1);
    EXPECT_FALSE(Part("Bored").activeSelf());
    EXPECT_TRUE(Part("Wish").activeSelf());
    EXPECT_EQ(AnimationsPlayed("Panda").back(), "name2");
  }
}

TEST_F(Drag74aTest, TheBambooNudgedLessThanItsDistanceSlidesBack) {
  const engine::Vec3 home = At("Bamboo");
  DragTo("Bamboo", home + engine::Vec3{1.0f, 0.6f, 0});  // 1.17 from home, within 1.5
  Seconds(0.5);
  EXPECT_EQ(At("Bamboo"), home);
  EXPECT_EQ(CountOf("Bamboo"), 0);
  EXPECT_TRUE(Part("Bored").activeSelf());
}

// The balloon fits only second, so the shared drop table cannot reach it: its edge drops here.
TEST_F(Drag74aTest, TheBalloonDroppedAtThePandasEdgeIsTaken) {
  const engine::Vec3 edges[] = {{0.9f, 2.0f, 0}, {-0.7f, -2.0f, 0}};  // an ear, a foot
  for (const engine::Vec3& edge : edges) {
    OpenLevel("drag74a");
    Place("Bamboo", "Balloon");
    DragTo("Balloon", At("PandaSpot") + edge);
    EXPECT_EQ(CountOf("Balloon"), 2) << edge.x << ", " << edge.y;
  }
}

TEST_F(Drag74aTest, TheCandlesComeWithTheCakeKeepTheCountAndLeaveStepThreeOpen) {
  HintManager& hints = *HintManager::Instance();
  Place("Bamboo", "Balloon");
  EXPECT_FALSE(Part("CandleBox").activeSelf());
  EXPECT_FALSE(Part("Cake").activeSelf());
  Place("Balloon", "PandaSpot");
  EXPECT_TRUE(Part("CandleBox").activeSelf());
  EXPECT_TRUE(Part("Cake").activeSelf());
  EXPECT_FALSE(Part("Wish").activeSelf());
  Frames(1);  // the candles' first frame
  EXPECT_EQ(CountOf("CandleBox/Candles"), 2);
  Place("CandleBox/Candles", "CakeSpot");
  EXPECT_TRUE(Part("Cake/CandlesLit").activeSelf());
  EXPECT_EQ(AnimationsPlayed("Panda").back(), "name3");
  EXPECT_TRUE(won());
  EXPECT_FALSE(hints.isHint1);
  EXPECT_FALSE(hints.isHint2);
  EXPECT_TRUE(hints.isHint3);
}

}  // namespace
}  // namespace marble::testing
