// The crying baby: rocking the cradle does nothing until the baby has its dummy and its teddy;
// then the first rock sends the baby to sleep and wins, and rocking again does nothing more.
#include "platform/animator.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag100abTest : public LevelFixture {};

TEST_F(Drag100abTest, TheCradleRocksOnlyOnceTheBabyHasBothAndOnlyOnce) {
  OpenLevel("drag100ab");
  int wins = 0;
  controller().m_WinAction.Add([&] { ++wins; });
  HintManager& hints = *HintManager::Instance();
  auto& rocking = PartComponent<engine::Animator>("Cradle");

  for (const char* piece : {"", "Teddy"}) {
    SCOPED_TRACE(std::string("rocked after: ") + piece);
    if (*piece) Place(piece, "BabySpot");
    Rub("Cradle", 10);
    Seconds(0.5);
    EXPECT_FALSE(rocking.enabled());
    EXPECT_TRUE(hints.isHint3);
    EXPECT_EQ(wins, 0);
    EXPECT_TRUE(Script("Cradle").isDrag);
  }

  Place("Pacifier", "BabySpot");
  EXPECT_EQ(Showing("Cradle/Baby", "numvugia"), "numvugia");
  EXPECT_EQ(Showing("Cradle/Baby", "head_bear_TURNON"), "head_bear_TURNON");
  EXPECT_EQ(wins, 0);
  Rub("Cradle", 10);
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(rocking.isPlaying());
  EXPECT_FALSE(hints.isHint3);
  EXPECT_FALSE(Script("Cradle").isDrag);
  EXPECT_EQ(AnimationsPlayed("Cradle/Baby").back(), "sleep");

  Rub("Cradle", 10);
  Seconds(1);
  EXPECT_EQ(wins, 1) << "a second rock wins nothing more";
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
