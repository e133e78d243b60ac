// The fairy's roses: a wrong potion poured first starts the level again 0.8 s later, even after a
// win in between; the pink potion, found by touching the tall grass with the shears, wins at once.
// The touch needs no finger and no open input: it is a physics contact, found along the whole way
// a fast drag moved.
#include "platform/animator.h"
#include "tests/support/level_fixture.h"
#include "ui/panel_win.h"

namespace marble::testing {
namespace {

class Drag45aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag45a");
  }
  // The shears touch the tall grass: the pink potion shows.
  void FindThePinkPotion() {
    Drag("Shears", "GrassSpot");
    ASSERT_TRUE(Part("PinkPotion").activeSelf());
    Frames(1);  // its first frame
  }
  // The level as it is spawned: nothing poured, the grass uncut.
  void ExpectFreshLevel() {
    EXPECT_TRUE(Part("Wilted").activeSelf());
    for (const char* hidden : {"Weeds", "Toadstools", "Roses", "PinkPotion"}) EXPECT_FALSE(Part(hidden).activeSelf()) << hidden;
    for (const char* shown : {"GreenPotion", "PurplePotion", "Shears", "TallGrass", "SpiderThread", "Fog"})
      EXPECT_TRUE(Part(shown).activeSelf()) << shown;
    EXPECT_EQ(CountOf("GreenPotion"), 0);
  }
  float SwirlTime() const { return PartComponent<engine::Animator>("Swirl").time(); }
};

TEST_F(Drag45aTest, AWrongPotionFirstSpoilsTheBedAndStartsTheLevelAgain) {
  struct Case {
    const char* potion;
    const char* spoils;  // what grows in the roses' place
    const char* chased;  // what the potion drives away
  };
  for (const Case& c : {Case{"GreenPotion", "Weeds", "SpiderThread"}, Case{"PurplePotion", "Toadstools", "Fog"}}) {
    SCOPED_TRACE(c.potion);
    OpenLevel("drag45a");
    PlaceAndArrive(c.potion, "BedSpot");
    EXPECT_TRUE(Part(c.spoils).activeSelf());
    EXPECT_FALSE(Part("Wilted").activeSelf());
    EXPECT_FALSE(Part(c.chased).activeSelf());
    EXPECT_TRUE(Part("Swirl").activeSelf());
    EXPECT_EQ(CountOf(c.potion), 1);
    Seconds(0.7);
    EXPECT_TRUE(Part(c.spoils).activeSelf()) << "restarted too soon";
    Seconds(0.15);
    ExpectFreshLevel();
    EXPECT_FALSE(won());
    EXPECT_FALSE(controller().isOnSetting);
  }
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(Drag45aTest, TheShearsFindThePinkPotionAndItWinsAtOnce) {
  HintManager& hints = *HintManager::Instance();
  FindThePinkPotion();
  EXPECT_FALSE(hints.isHint1);
  EXPECT_TRUE(hints.isHint2);
  EXPECT_FALSE(Part("Shears").activeSelf());
  EXPECT_FALSE(Part("TallGrass").activeSelf());
  EXPECT_EQ(CountOf("PinkPotion"), 0) << "the touch counts nothing";

  PlaceAndArrive("PinkPotion", "BedSpot");
  EXPECT_TRUE(won());
  EXPECT_FALSE(hints.isHint2);
  EXPECT_TRUE(Part("Roses").activeSelf());
  EXPECT_FALSE(Part("Wilted").activeSelf());
  EXPECT_TRUE(PartComponent<engine::Animator>("Swirl").isPlaying());
  Seconds(1.5);
  EXPECT_TRUE(Part("Roses").activeSelf()) << "no restart after the right potion";
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// A green potion, then within 0.8 s the purple and the pink one: each arrival plays the swirl
// again from its start, the pink one wins, and the restart the green one asked for still comes,
// once. The game's input stays blocked by the win, and the win panel still leads on.
TEST_F(Drag45aTest, AWinInsideTheWrongPotionsDelayIsFollowedByTheRestartAndTheWinPanelStillLeadsOn) {
  UseLevels({"levels/drag45a", "levels/drag44a"});
  StartGame();
  OpenGame();
  Frames(2);
  FindThePinkPotion();
  PlaceAndArrive("GreenPotion", "BedSpot");
  Frames(6);
  EXPECT_GT(SwirlTime(), 0.05f);
  PlaceAndArrive("PurplePotion", "BedSpot");
  EXPECT_LT(SwirlTime(), 0.05f);
  Frames(6);
  PlaceAndArrive("PinkPotion", "BedSpot");
  EXPECT_LT(SwirlTime(), 0.05f);
  EXPECT_TRUE(won());
  EXPECT_TRUE(controller().isOnSetting);

  Seconds(0.8);
  ExpectFreshLevel();
  EXPECT_TRUE(controller().isOnSetting) << "the restart does not open the finger again";
  // Something the player could not have undone: a second restart would bring the grass back.
  Part("TallGrass").SetActive(false);
  Seconds(1.0);
  EXPECT_FALSE(Part("TallGrass").activeSelf()) << "one restart only";

  Seconds(0.3);  // the win panel comes 2 s after the win
  ASSERT_TRUE(ObjectAt("Canvas/PanelWin").activeSelf());
  Get<PanelWin>("Canvas/PanelWin").Btn_Win();
  Frames(2);
  EXPECT_EQ(spawnedLevel(), "Drag44a");
  EXPECT_FALSE(controller().isOnSetting);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(Drag45aTest, TheGrassIsTouchedEvenWhileAPanelBlocksInput) {
  controller().isOnSetting = true;
  Part("Shears").transform().SetPosition(At("GrassSpot"));
  Frames(2);
  EXPECT_FALSE(Part("Shears").activeSelf());
  EXPECT_FALSE(Part("TallGrass").activeSelf());
  EXPECT_TRUE(Part("PinkPotion").activeSelf());
  EXPECT_FALSE(HintManager::Instance()->isHint1);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// One drag frame carries the shears clean across the grass: the contact is still found.
TEST_F(Drag45aTest, AFastDragAcrossTheGrassInOneFrameStillTouchesIt) {
  const engine::Vec3 beyond = At("GrassSpot") + (At("GrassSpot") - At("Shears")) * 0.8f;
  game->PointerDown(OnScreen(At("Shears")));
  Frames(1);
  game->PointerMove(OnScreen(beyond));
  Frames(2);  // a frame holds at most one physics step
  EXPECT_FALSE(Part("TallGrass").activeSelf());
  EXPECT_TRUE(Part("PinkPotion").activeSelf());
  game->PointerUp(OnScreen(beyond));
  Frames(1);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
