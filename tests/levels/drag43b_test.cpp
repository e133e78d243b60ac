// The monster in the bedroom: the toys and the broom are decoys that slide home wherever they are
// let go, even when a panel opened while one was held; the light switch is a tap that wins on the
// first tap the game does not block.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag43bTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag43b");
  }
  void ExpectStillDark() {
    EXPECT_TRUE(Part("Darkness").activeSelf());
    EXPECT_TRUE(Part("Monster").activeSelf());
    EXPECT_TRUE(Part("Switch").activeSelf());
    EXPECT_FALSE(won());
  }
};

TEST_F(Drag43bTest, TheDecoysSlideHomeWhereverTheyAreLetGo) {
  for (const char* decoy : {"Teddy", "Broom", "Bat"}) {
    for (const char* onto : {"Monster", "Boy", "Switch", "Blanket"}) {
      SCOPED_TRACE(std::string(decoy) + " onto " + onto);
      const engine::Vec3 home = At(decoy);
      const int sentBack = Sounds("thaXuong");
      Drag(decoy, onto);
      Seconds(0.5);
      EXPECT_EQ(At(decoy), home);
      EXPECT_EQ(Sounds("thaXuong"), sentBack + 1);
      EXPECT_TRUE(Piece(decoy).isDrag);
      EXPECT_EQ(CountOf(decoy), 0);
      ExpectStillDark();
    }
  }
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// The decoy's release asks only whether it is still movable: a panel that opened while it was
// held does not leave it where the finger let go.
TEST_F(Drag43bTest, ADecoyLetGoWhileAPanelBlocksInputStillSlidesHome) {
  const engine::Vec3 home = At("Broom");
  game->PointerDown(OnScreen(At("Broom")));
  Frames(1);
  game->PointerMove(OnScreen(At("Monster")));
  Frames(2);
  ASSERT_NE(At("Broom"), home);
  controller().isOnSetting = true;
  game->PointerUp(OnScreen(At("Monster")));
  Frames(1);
  EXPECT_EQ(Sounds("thaXuong"), 1);
  Seconds(0.5);
  EXPECT_EQ(At("Broom"), home);

  // A press while the panel is open does not pick it up.
  game->PointerDown(OnScreen(At("Broom")));
  Frames(1);
  game->PointerMove(OnScreen(At("Monster")));
  Frames(2);
  game->PointerUp(OnScreen(At("Monster")));
  Frames(1);
  EXPECT_EQ(At("Broom"), home);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(Drag43bTest, TheFirstTapThePanelDoesNotBlockTurnsTheLightOnAndWins) {
  HintManager& hints = *HintManager::Instance();
  EXPECT_EQ(AnimationsPlayed("Boy").back(), "shiver");
  EXPECT_EQ(AnimationsPlayed("Girl").back(), "shiver");

  controller().isOnSetting = true;
  Tap("Switch");
  ExpectStillDark();
  EXPECT_TRUE(hints.isHint1);

  controller().isOnSetting = false;
  Tap("Switch");
  EXPECT_TRUE(won());
  EXPECT_FALSE(Part("Switch").activeSelf());
  EXPECT_TRUE(Part("SwitchOn").activeSelf());
  EXPECT_FALSE(Part("Darkness").activeSelf());
  EXPECT_FALSE(Part("Monster").activeSelf());
  EXPECT_FALSE(hints.isHint1);
  EXPECT_EQ(AnimationsPlayed("Boy").back(), "phew");
  EXPECT_EQ(AnimationsPlayed("Girl").back(), "giggle");
  EXPECT_EQ(Showing("Boy", "sweat"), "");
  EXPECT_EQ(Sounds("vuotLen"), 0) << "the tap is silent";
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
