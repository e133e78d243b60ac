// The treasure chest: the two gems open the padlock in either order, and only then does a tap on
// the chest open it and win, once.
#include "platform/animator.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag20Test : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag20a");
    controller().m_WinAction.Add([this] { ++wins; });
  }
  void Place(const std::string& gem, const std::string& socket) {
    Drag(gem, socket);
    Seconds(0.5);
    ASSERT_FALSE(Part(gem).activeSelf()) << gem << " never arrived";
  }
  bool ChestOpening() const { return PartComponent<engine::Animator>("Chest").enabled(); }
  int wins = 0;
};

TEST_F(Drag20Test, TheChestIgnoresTapsUntilBothGemsAreIn) {
  struct Case {
    const char* placed;  // the gems in before the tap
    std::vector<std::pair<const char*, const char*>> gems;
  };
  const Case cases[] = {
      {"none", {}},
      {"the ruby", {{"Ruby", "StarSocket"}}},
      {"the sapphire", {{"Sapphire", "RoundSocket"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("placed: ") + c.placed);
    OpenLevel("drag20a");
    controller().m_WinAction.Add([this] { ++wins; });
    for (const auto& [gem, socket] : c.gems) Place(gem, socket);
    Tap("Chest");
    Seconds(1);
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(won());
    EXPECT_FALSE(ChestOpening());
    EXPECT_FALSE(Part("Chest/Treasure").activeSelf());
    EXPECT_TRUE(HintManager::Instance()->isHint3);
    EXPECT_TRUE(Part("Chest/LockClosed").activeSelf());
  }
}

TEST_F(Drag20Test, EachGemFillsItsHoleAndTheSecondOpensThePadlock) {
  Place("Sapphire", "RoundSocket");
  EXPECT_FALSE(Part("Chest/LockClosed/RoundHole").activeSelf());
  EXPECT_TRUE(Part("Chest/LockClosed/StarHole").activeSelf());
  EXPECT_FALSE(Part("Chest/LockOpen").activeSelf());
  Place("Ruby", "StarSocket");
  EXPECT_FALSE(Part("Chest/LockClosed").activeSelf());
  EXPECT_TRUE(Part("Chest/LockOpen").activeSelf());
  EXPECT_FALSE(HintManager::Instance()->isHint1);
  EXPECT_FALSE(HintManager::Instance()->isHint2);
  EXPECT_FALSE(won());  // the padlock is open, the chest still shut
}

// The tap acts once: a second or third tap neither clears the last hint step again nor wins again.
TEST_F(Drag20Test, TheFirstTapAfterThePadlockOpensWinsAndLaterTapsDoNothing) {
  Place("Ruby", "StarSocket");
  Place("Sapphire", "RoundSocket");
  Tap("Chest");
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(ChestOpening());
  EXPECT_TRUE(Part("Chest/Treasure").activeSelf());
  HintManager& hints = *HintManager::Instance();
  EXPECT_FALSE(hints.isHint3);
  hints.isHint3 = true;
  Tap("Chest");
  Tap("Chest");
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(hints.isHint3);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
