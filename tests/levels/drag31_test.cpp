// The shape sorter: in every order, each block shows in its hole as it arrives, and only the last
// one starts the toy's tune and wins.
#include <algorithm>
#include <array>

#include "platform/animator.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag31Test : public LevelFixture {};

TEST_F(Drag31Test, EachBlockShowsInItsHoleAndTheLastStartsTheTune) {
  struct Block {
    const char* piece;
    const char* hole;
    const char* seated;
  };
  std::array<Block, 3> blocks{{{"Ball", "BallHole", "BallIn"}, {"Cone", "ConeHole", "ConeIn"}, {"Star", "StarHole", "StarIn"}}};
  // next_permutation stops when it wraps round to sorted order, so only a sorted start visits all
  // 3! = 6 orders. Both calls need this same comparison, and std::string makes it compare the
  // names' text, not their pointers.
  std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return std::string(a.piece) < b.piece; });
  do {
    SCOPED_TRACE(std::string(blocks[0].piece) + " " + blocks[1].piece + " " + blocks[2].piece);
    // The order before this one ended with its blocks hidden and the level won, so each order
    // needs the level opened anew.
    OpenLevel("drag31");
    for (std::size_t n = 0; n < blocks.size(); ++n) {
      // Checked before each drop: at n = 2 this shows that two seated blocks have not started the
      // tune.
      EXPECT_FALSE(PartComponent<engine::Animator>("Party").isPlaying());
      Drag(blocks[n].piece, blocks[n].hole);
      Seconds(0.5);
      EXPECT_TRUE(Part(blocks[n].seated).activeSelf());
      EXPECT_FALSE(Part(blocks[n].piece).activeSelf());
      EXPECT_EQ(won(), n == 2);
    }
    EXPECT_TRUE(PartComponent<engine::Animator>("Party").isPlaying());
    // The faces are checked half a second into the animation, not at its start.
    Seconds(0.5);
    EXPECT_FALSE(Part("Party/Tears").activeSelf());
    EXPECT_TRUE(Part("Party/Laugh").activeSelf());
  } while (std::next_permutation(blocks.begin(), blocks.end(),
                                 [](const Block& a, const Block& b) { return std::string(a.piece) < b.piece; }));
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(Drag31Test, ABlockInAnotherShapesHoleGlidesHome) {
  OpenLevel("drag31");
  const engine::Vec3 home = Piece("Star")._initPos;
  Drag("Star", "BallHole");
  Seconds(0.5);
  EXPECT_EQ(At("Star"), home);
  // A refused block must leave the count at zero, besides returning to its place.
  EXPECT_EQ(CountOf("Star"), 0);
}

}  // namespace
}  // namespace marble::testing
