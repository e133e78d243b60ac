// The fly level: the honey must be out before the newspaper is taken; the newspaper's arrival
// plays the shoo once, then the boy eats his cake, and the level is won two seconds after it.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag9aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag9a");
  }
  // Lets go a little off the target, so the piece glides, and returns the game time of its
  // arrival (when it hides itself).
  double PlaceAndArrive(const std::string& piece, const std::string& target) {
    DragTo(piece, At(target) + engine::Vec3{0.3f, 0.2f, 0});
    for (int frame = 0; frame < 60 && Part(piece).activeSelf(); ++frame) Frames(1);
    EXPECT_FALSE(Part(piece).activeSelf()) << piece << " never arrived";
    return game->clock().time;
  }
  engine::TrackEntry* Track() { return PartComponent<engine::SkeletonAnimation>("Boy").state().GetCurrent(1); }
  float Duration(const std::string& animation) {
    return PartComponent<engine::SkeletonAnimation>("Boy").skeletonData->animations.at(animation).duration;
  }
};

TEST_F(Drag9aTest, TheNewspaperBeforeTheHoneyGlidesHome) {
  const engine::Vec3 home = Piece("Newspaper")._initPos;
  Drag("Newspaper", "PaperSpot");
  Seconds(0.5);
  EXPECT_EQ(At("Newspaper"), home);
  EXPECT_TRUE(Piece("Newspaper").isDrag);
  EXPECT_EQ(CountOf("Newspaper"), 0);
  EXPECT_EQ(Showing("Boy", "TurnOn-paper"), "");

  // Once the honey is out it fits, even while the honey is still gliding onto the table.
  DragTo("Honey", At("HoneySpot") + engine::Vec3{0.3f, 0.2f, 0});
  ASSERT_TRUE(Part("Honey").activeSelf());
  Drag("Newspaper", "PaperSpot");
  EXPECT_EQ(CountOf("Newspaper"), 2);
  Seconds(0.5);
  EXPECT_EQ(Showing("Boy", "TurnOn-honey"), "TurnOn-honey");
  EXPECT_EQ(Showing("Boy", "TurnOn-paper"), "TurnOn-paper");
  Seconds(2);
  EXPECT_TRUE(won());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(Drag9aTest, TheShooPlaysOnceThenTheCakeAndTheWinComesTwoSecondsAfterTheNewspaper) {
  PlaceAndArrive("Honey", "HoneySpot");
  EXPECT_EQ(Showing("Boy", "victor"), "face_cross");
  const double arrived = PlaceAndArrive("Newspaper", "PaperSpot");
  EXPECT_EQ(Showing("Boy", "victor"), "victor");

  const engine::TrackEntry* shoo = Track();
  ASSERT_NE(shoo, nullptr);
  EXPECT_EQ(shoo->animationName(), "shoo");
  EXPECT_FALSE(shoo->loop());

  // Just before the shoo ends nothing else has started; just after it the boy eats, looped.
  Seconds(Duration("shoo") - 0.05);
  EXPECT_EQ(Track()->animationName(), "shoo");
  Seconds(0.1);
  EXPECT_EQ(Track()->animationName(), "yum");
  EXPECT_TRUE(Track()->loop());
  const std::vector<std::string> played = AnimationsPlayed("Boy");
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ((std::vector<std::string>(played.end() - 2, played.end())), (std::vector<std::string>{"shoo", "yum"}));

  EXPECT_FALSE(won());
  Seconds(arrived + 2 - game->clock().time - 1.0 / 60);
  EXPECT_FALSE(won());
  Frames(2);
  EXPECT_TRUE(won());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
