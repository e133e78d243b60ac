// The balloon boy: the shake, the balloon and the pump go to him in that order; the pump shows
// only with the third, and dragging it fires once, pumps for 3 s and puts the pump away.
#include "platform/skeleton.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag109aTest : public LevelFixture {
 protected:
  engine::SkeletonAnimation& pump() const { return PartComponent<engine::SkeletonAnimation>("BomAnim/Pump"); }
};

TEST_F(Drag109aTest, OutOfTurnPiecesGoHomeAndThePumpWaitsForItsTurn) {
  OpenLevel("drag109a");
  Place("PumpBox", "BoySpot");
  Place("Balloon", "BoySpot");
  EXPECT_EQ(CountOf("Shake"), 0);
  EXPECT_TRUE(Part("Balloon").activeSelf());
  Place("Shake", "BoySpot");
  Place("Balloon", "BoySpot");
  EXPECT_FALSE(Part("BomAnim").activeSelf()) << "the pump is not there before it is handed over";
  Place("PumpBox", "BoySpot");
  EXPECT_TRUE(Part("BomAnim").activeSelf());
  EXPECT_EQ(pump().timeScale, 0) << "still until its handle is dragged";
  Seconds(4);
  EXPECT_FALSE(won()) << "only the pump wins";
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(Drag109aTest, ThePumpFiresOncePumpsForThreeSecondsThenStopsAndHides) {
  OpenLevel("drag109a");
  Place("Shake", "BoySpot");
  Place("Balloon", "BoySpot");
  Place("PumpBox", "BoySpot");
  Rub("BomAnim/Pump", 10);
  EXPECT_EQ(pump().timeScale, 1);
  EXPECT_FALSE(HintManager::Instance()->isHint4);
  Rub("BomAnim/Pump", 10);  // a second drag starts nothing more
  Seconds(2.5);
  EXPECT_TRUE(Part("BomAnim/Pump").activeSelf());
  EXPECT_FALSE(won());
  Seconds(0.7);
  EXPECT_FALSE(Part("BomAnim/Pump").activeSelf());
  EXPECT_EQ(pump().timeScale, 0);
  EXPECT_TRUE(won());
  const std::vector<std::string> played = AnimationsPlayed("Boy");
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(played.end() - 2, played.end()), (std::vector<std::string>{"idle3", "win"}));
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
