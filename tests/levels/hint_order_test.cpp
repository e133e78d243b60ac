// Every shipped level with hints: once the hint is asked for, the pointer of the first open step
// shows; each arrival clears its own step, whatever the order, and the pointer moves on to the
// first step still open.
#include "tests/levels/level_rows.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class HintOrder : public LevelFixture {
 protected:
  static bool* Flag(HintManager& hints, int step) {
    bool* flags[] = {&hints.isHint1, &hints.isHint2, &hints.isHint3, &hints.isHint4};
    return flags[step - 1];
  }
  // The templates name the pointer of step k "Hintk".
  engine::GameObject& Pointer(int step) const { return Part("Hint" + std::to_string(step)); }
  // Only the first open step's pointer shows.
  void ExpectPointers(HintManager& hints, int steps) {
    int firstOpen = 0;
    for (int step = steps; step >= 1; --step)
      if (*Flag(hints, step)) firstOpen = step;
    for (int step = 1; step <= steps; ++step)
      EXPECT_EQ(Pointer(step).activeSelf(), step == firstOpen) << "pointer " << step;
  }
};

TEST_F(HintOrder, EachArrivalClearsItsStepAndThePointerMovesToTheFirstOpenOne) {
  for (const LevelRow& row : LevelRows()) {
    int steps = 0;
    for (const PieceRow& p : row.pieces) steps = std::max(steps, p.hintStep);
    if (steps == 0) continue;
    SCOPED_TRACE(row.level);
    OpenLevel(row.level);
    HintManager& hints = *HintManager::Instance();
    hints.CallHint();
    ExpectPointers(hints, steps);
    for (const PieceRow& p : row.pieces) {
      if (p.turn == kNever) continue;
      SCOPED_TRACE(std::string("after ") + p.piece);
      Place(p.piece, p.target);
      EXPECT_FALSE(*Flag(hints, p.hintStep));
      ExpectPointers(hints, steps);
    }
    for (int step = 1; step <= steps; ++step) EXPECT_FALSE(*Flag(hints, step)) << "step " << step;
  }
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
