// Every shipped level whose pieces take turns: a piece let go on its target before its turn (or a
// decoy, ever) glides home uncounted and can be used again; played in its turn afterwards, the
// level is won.
#include "tests/levels/level_rows.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class OrderedRoles : public LevelFixture {
 protected:
  // Places the pieces of `row` that fit, in order, from the `from`-th on.
  void PlaceInOrder(const LevelRow& row, std::size_t from) {
    for (std::size_t i = from; i < row.pieces.size(); ++i)
      if (row.pieces[i].turn != kNever) Place(row.pieces[i].piece, row.pieces[i].target);
  }
};

TEST_F(OrderedRoles, APieceOutOfTurnGlidesHomeAndFitsInItsTurn) {
  for (const LevelRow& row : LevelRows()) {
    for (std::size_t p = 0; p < row.pieces.size(); ++p) {
      const PieceRow& early = row.pieces[p];
      if (early.turn == kAnyTime) continue;
      // Too early with each number of earlier pieces in; a decoy with none.
      const std::size_t tries = early.turn == kNever ? 1 : static_cast<std::size_t>(early.turn);
      for (std::size_t placed = 0; placed < tries; ++placed) {
        SCOPED_TRACE(std::string(row.level) + ": " + early.piece + " after " + std::to_string(placed) + " pieces");
        OpenLevel(row.level);
        for (std::size_t i = 0; i < placed; ++i) Place(row.pieces[i].piece, row.pieces[i].target);
        const std::int32_t before = CountOf(early.piece);
        const engine::Vec3 home = At(early.piece);
        const int sentBack = Sounds("thaXuong");
        Place(early.piece, early.target);
        EXPECT_EQ(Sounds("thaXuong"), sentBack + 1);
        EXPECT_EQ(CountOf(early.piece), before);
        EXPECT_EQ(At(early.piece), home);
        EXPECT_TRUE(Part(early.piece).activeSelf());
        EXPECT_TRUE(Piece(early.piece).isDrag);

        PlaceInOrder(row, placed);
        Seconds(row.winWithin + 0.1);
        EXPECT_TRUE(won());
        EXPECT_EQ(Faults(), std::vector<std::string>{});
      }
    }
  }
}

}  // namespace
}  // namespace marble::testing
