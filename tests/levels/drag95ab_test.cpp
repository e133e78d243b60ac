// The robot: its battery is locked in the cabinet and ignores every touch until the door's clip
// has ended; head and hands go on at any time, the cover only last. Lint refuses a piece locked
// by isPin2 that no door's clip can free.
#include "levels/catalogue/drag95.h"
#include "platform/animator.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag95abTest : public LevelFixture {
 protected:
  std::vector<std::string> NeedsOf(const std::string& piece) const {
    LevelNeeds needs;
    Piece(piece).DescribeNeeds(needs);
    return needs.problems();
  }
  static bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& p : problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(Drag95abTest, TheBatteryIgnoresTouchesUntilTheDoorsClipHasEnded) {
  OpenLevel("drag95ab");
  const engine::Vec3 home = At("Battery");
  const int pickedUp = Sounds("vuotLen");
  Drag("Battery", "RobotSpot");
  Seconds(0.5);
  EXPECT_EQ(At("Battery"), home) << "not even picked up";
  EXPECT_EQ(Sounds("vuotLen"), pickedUp);
  EXPECT_EQ(CountOf("Battery"), 0);

  Rub("Door/Handle", 10);
  EXPECT_TRUE(PartComponent<engine::Animator>("Door").enabled());
  EXPECT_FALSE(HintManager::Instance()->isHint3);
  EXPECT_TRUE(PartComponent<Drag95ab>("Battery").isPin2) << "still locked while the door slides";
  Drag("Battery", "RobotSpot");
  EXPECT_EQ(At("Battery"), home);

  Seconds(1.0);
  EXPECT_FALSE(PartComponent<Drag95ab>("Battery").isPin2);
  PlaceAndArrive("Battery", "RobotSpot");
  EXPECT_EQ(Showing("Robot", "thum_battery 1"), "thum_battery 1");
  EXPECT_EQ(Showing("Robot", "thum_battery 2"), "thum_battery 1");
  EXPECT_FALSE(HintManager::Instance()->isHint4);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(Drag95abTest, OnlyTheBatteryIsLockedAndTheCoverGoesOnLastAndWins) {
  OpenLevel("drag95ab");
  for (const char* piece : {"Head", "Hands", "Lid"}) EXPECT_FALSE(PartComponent<Drag95ab>(piece).isPin2) << piece;
  Place("Head", "RobotSpot");
  Place("Lid", "RobotSpot");
  EXPECT_TRUE(Part("Lid").activeSelf()) << "the cover before the battery goes home";
  Place("Hands", "RobotSpot");
  Rub("Door/Handle", 10);
  Seconds(1.1);
  Place("Battery", "RobotSpot");
  PlaceAndArrive("Lid", "RobotSpot");
  EXPECT_EQ(Showing("Robot", "thum_battery 1"), "");
  EXPECT_EQ(Showing("Robot", "lid"), "lid");
  EXPECT_EQ(AnimationsPlayed("Robot").back(), "win1");
  Seconds(1.0);
  EXPECT_EQ(AnimationsPlayed("Robot").back(), "win2");
  EXPECT_EQ(Showing("Robot", "thum_battery 2"), "");
  EXPECT_FALSE(won());
  Seconds(1.1);
  EXPECT_TRUE(won());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(Drag95abTest, LintRefusesAPieceLockedByIsPin2ThatNoDoorFrees) {
  OpenLevel("drag95ab");
  EXPECT_EQ(NeedsOf("Battery"), std::vector<std::string>{}) << "the shipped door frees the battery";

  PartComponent<Drag95ab>("Head").isPin2 = true;  // locked, but no door has it as dg
  EXPECT_TRUE(Mentions(NeedsOf("Head"), "no Drag95_Door of the level has it as 'dg'"));

  PartComponent<Drag95_Door>("Door/Handle").anim = {};  // a door whose clip never frees it
  EXPECT_TRUE(Mentions(NeedsOf("Battery"), "never calls that door's EndAnim"));
}

}  // namespace
}  // namespace marble::testing
