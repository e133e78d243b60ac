// The thorn in the lion's paw is won by pulling it away: let go strictly beyond the snap distance
// from the paw it stays there and the lion is cured; at the distance or closer it slides back in.
#include "platform/animator.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag99abTest : public LevelFixture {
 protected:
  // Puts the thorn at `where`, then presses and lets go there in one frame, so the release
  // happens exactly there.
  void LetGoAt(engine::Vec3 where) {
    Part("Thorn").transform().SetPosition(where);
    const engine::Vec2 screen = OnScreen(where);
    game->PointerDown(screen);
    game->PointerUp(screen);
    Frames(1);
  }
  bool Logged(const std::string& text) const {
    for (const LogCapture::Line& line : log.lines)
      if (line.level == engine::LogLevel::Info && line.text == text) return true;
    return false;
  }
};

TEST_F(Drag99abTest, OnlyAPullStrictlyBeyondTheSnapDistanceTakesTheThornOut) {
  struct Case {
    const char* what;
    engine::Vec3 offset;  // from the paw
    bool out;
  };
  const Case cases[] = {
      {"barely moved", {0.5f, 0, 0}, false},
      {"exactly the snap distance away", {2, 0, 0}, false},
      {"just beyond it", {2.1f, 0, 0}, true},
      {"far up the screen", {0, 4, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenLevel("drag99ab");
    const engine::Vec3 paw = At("PawSpot");
    const float dis = Piece("Thorn").dis;
    ASSERT_EQ(dis, 2.0f);
    const int snaps = Sounds("khopVao"), sentBack = Sounds("thaXuong");
    LetGoAt(paw + c.offset);
    EXPECT_TRUE(Logged(std::to_string(engine::Distance(paw + c.offset, paw)))) << "the distance is logged";
    EXPECT_EQ(Piece("Thorn").isDrag, !c.out);
    EXPECT_EQ(Sounds("khopVao"), snaps + (c.out ? 1 : 0));
    EXPECT_EQ(Sounds("thaXuong"), sentBack + (c.out ? 0 : 1));
    EXPECT_EQ(PartComponent<engine::Animator>("Lion").enabled(), c.out);
    if (c.out) {
      EXPECT_EQ(At("Thorn"), paw + c.offset) << "it stays where it was let go";
      EXPECT_FALSE(Part("Thorn").activeSelf());
      EXPECT_EQ(CountOf("Thorn"), 0) << "it counts nothing";
      Seconds(1.25);
      EXPECT_FALSE(won());
      EXPECT_TRUE(Part("Ouch").activeSelf());
      Seconds(0.1);
      EXPECT_TRUE(won());
      for (const char* off : {"Ouch", "Banana", "Comb", "Ball"}) EXPECT_FALSE(Part(off).activeSelf()) << off;
    } else {
      Seconds(0.5);
      EXPECT_EQ(At("Thorn"), paw) << "back in the paw";
      EXPECT_TRUE(Part("Thorn").activeSelf());
      Seconds(2);
      EXPECT_FALSE(won());
    }
  }
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
