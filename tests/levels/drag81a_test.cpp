// The sick boy: the reading shows only once the window is mended and the thermometer is in; a tap
// on it, which no panel blocks and no count gates, wins a second later through the boy's Win.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag81aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag81a");
  }
};

TEST_F(Drag81aTest, TheReadingShowsOnlyWithTheWindowMendedAndTheThermometerIn) {
  const engine::Vec3 home = At("Thermometer");
  Place("Thermometer", "BoySpot");  // before the window
  EXPECT_EQ(At("Thermometer"), home);
  Place("Glass", "WindowSpot");
  EXPECT_EQ(Showing("Boy", "TurnOn-glass"), "TurnOn-glass");
  EXPECT_EQ(Showing("Boy", "TurnOf-break"), "");
  EXPECT_FALSE(Part("ReadingBox").activeSelf());
  Place("Thermometer", "BoySpot");
  EXPECT_TRUE(Part("ReadingBox").activeSelf());
  EXPECT_FALSE(won());
}

TEST_F(Drag81aTest, ATapOnTheReadingWinsASecondLaterEvenBehindAPanel) {
  Place("Glass", "WindowSpot");
  Place("Thermometer", "BoySpot");
  controller().isOnSetting = true;
  Tap("ReadingBox/Reading");
  EXPECT_TRUE(PartComponent<engine::Animator>("ReadingBox/Reading").enabled());
  Seconds(0.9);
  EXPECT_FALSE(won());
  EXPECT_TRUE(HintManager::Instance()->isHint3);
  Seconds(0.2);
  EXPECT_FALSE(HintManager::Instance()->isHint3);
  EXPECT_EQ(AnimationsPlayed("Boy").back(), "name2");
  EXPECT_TRUE(won());
}

}  // namespace
}  // namespace marble::testing
