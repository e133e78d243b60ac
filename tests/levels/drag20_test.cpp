// The bird cage: the two keys open the padlock in either order, and only then does a tap on the
// cage open it and win, once.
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
  void Place(const std::string& key, const std::string& socket) {
    Drag(key, socket);
    Seconds(0.5);
    ASSERT_FALSE(Part(key).activeSelf()) << key << " never arrived";
  }
  bool CageOpening() const { return PartComponent<engine::Animator>("Cage").enabled(); }
  int wins = 0;
};

TEST_F(Drag20Test, TheCageIgnoresTapsUntilBothKeysAreIn) {
  struct Case {
    const char* placed;  // the keys in before the tap
    std::vector<std::pair<const char*, const char*>> keys;
  };
  const Case cases[] = {
      {"none", {}},
      {"the red key", {{"RedKey", "RedKeyhole"}}},
      {"the blue key", {{"BlueKey", "BlueKeyhole"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("placed: ") + c.placed);
    OpenLevel("drag20a");
    controller().m_WinAction.Add([this] { ++wins; });
    for (const auto& [key, socket] : c.keys) Place(key, socket);
    Tap("Cage");
    Seconds(1);
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(won());
    EXPECT_FALSE(CageOpening());
    EXPECT_FALSE(Part("Cage/FreeBird").activeSelf());
    EXPECT_TRUE(HintManager::Instance()->isHint3);
    EXPECT_TRUE(Part("Cage/LockClosed").activeSelf());
  }
}

TEST_F(Drag20Test, EachKeyFillsItsHoleAndTheSecondOpensThePadlock) {
  Place("BlueKey", "BlueKeyhole");
  EXPECT_FALSE(Part("Cage/LockClosed/BlueHole").activeSelf());
  EXPECT_TRUE(Part("Cage/LockClosed/RedHole").activeSelf());
  EXPECT_FALSE(Part("Cage/LockOpen").activeSelf());
  Place("RedKey", "RedKeyhole");
  EXPECT_FALSE(Part("Cage/LockClosed").activeSelf());
  EXPECT_TRUE(Part("Cage/LockOpen").activeSelf());
  EXPECT_FALSE(HintManager::Instance()->isHint1);
  EXPECT_FALSE(HintManager::Instance()->isHint2);
  EXPECT_FALSE(won());  // the padlock is open, the cage still shut
}

// The tap acts once: a second or third tap neither clears the last hint step again nor wins again.
TEST_F(Drag20Test, TheFirstTapAfterThePadlockOpensWinsAndLaterTapsDoNothing) {
  Place("RedKey", "RedKeyhole");
  Place("BlueKey", "BlueKeyhole");
  Tap("Cage");
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(CageOpening());
  EXPECT_TRUE(Part("Cage/FreeBird").activeSelf());
  HintManager& hints = *HintManager::Instance();
  EXPECT_FALSE(hints.isHint3);
  hints.isHint3 = true;
  Tap("Cage");
  Tap("Cage");
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(hints.isHint3);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
