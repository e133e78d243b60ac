// The kitten up the tree: the bucket, banana and sock never fit, wherever they are let go; the
// trampoline does, and the level is won once the kitten's jump has played through.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag18aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag18a");
  }
};

TEST_F(Drag18aTest, EveryDecoyGlidesHomeWhereverItIsLetGo) {
  const engine::Vec3 spot = At("TrampolineSpot");
  struct Where {
    const char* what;
    engine::Vec3 offset;  // from the target
  };
  const Where wheres[] = {
      {"right on the target", {0, 0, 0}},
      {"just beside it", {0.4f, -0.3f, 0}},
      {"far off", {-3, 4, 0}},
  };
  for (const char* decoy : {"Bucket", "Banana", "Sock"}) {
    for (const Where& w : wheres) {
      SCOPED_TRACE(std::string(decoy) + " let go " + w.what);
      // The level stays open through all nine drops, so each drop starts from wherever the one
      // before left the decoy.
      const engine::Vec3 home = At(decoy);
      // Sounds is a running total, so only the difference counts: the fourth drop must add one to
      // what the first three left. It is checked at release, before the glide home.
      const int sentBack = Sounds("thaXuong");
      DragTo(decoy, spot + w.offset);
      EXPECT_EQ(Sounds("thaXuong"), sentBack + 1);
      Seconds(0.5);
      EXPECT_EQ(At(decoy), home);
      // Still draggable, which the next offset in the loop relies on.
      EXPECT_TRUE(Piece(decoy).isDrag);
      EXPECT_EQ(CountOf(decoy), 0);
    }
  }
  EXPECT_EQ(Sounds("khopVao"), 0);
  EXPECT_EQ(Showing("Kitten", "TurnOn-dem"), "");
  EXPECT_FALSE(won());
}

TEST_F(Drag18aTest, TheTrampolineWinsOnceTheJumpHasPlayedAndClearsTheOldScene) {
  const auto& kitten = PartComponent<engine::SkeletonAnimation>("Kitten");
  // Read from the skeleton, so the waits below follow the animation if its length changes.
  const float jump = kitten.skeletonData->animations.at("jump").duration;
  Drag("Trampoline", "TrampolineSpot");
  UntilArrived("Trampoline");
  EXPECT_EQ(Showing("Kitten", "TurnOn-dem"), "thum_trampoline");
  EXPECT_EQ(Showing("Kitten", "Layer 1"), "Layer 1");
  // The trace also holds the loop flag, which AnimationsPlayed does not give.
  const auto played = trace.Of("animation");
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back()["name"], "jump");
  EXPECT_EQ(played.back()["loop"], false);
  EXPECT_FALSE(won());
  EXPECT_FALSE(HintManager::Instance()->isHint1);

  // Brackets the end of the jump: a 1 s jump would be checked at 0.9 s, not yet won with the old
  // scene still up, and at 1.05 s, won and cleared.
  Seconds(jump - 0.1);
  EXPECT_FALSE(won());
  EXPECT_TRUE(Part("HelpBubble").activeSelf());
  EXPECT_TRUE(Part("SpotRing").activeSelf());
  Seconds(0.15);
  EXPECT_TRUE(won());
  EXPECT_EQ(AnimationsPlayed("Kitten").back(), "safe");
  EXPECT_FALSE(Part("HelpBubble").activeSelf());
  EXPECT_FALSE(Part("SpotRing").activeSelf());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
