// The colouring book: each crayon colours in its own drawing, and the third crayon's arrival calls
// the win before it clears its own hint step.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag44aTest : public LevelFixture {};

TEST_F(Drag44aTest, EachCrayonColoursItsDrawingAndTheLastWinsBeforeItsHintStepIsCleared) {
  OpenLevel("drag44a");
  HintManager& hints = *HintManager::Instance();
  std::vector<bool> lastStepOpenAtWin;
  controller().m_WinAction.Add([&] { lastStepOpenAtWin.push_back(hints.isHint1); });
  struct Crayon {
    const char* piece;
    const char* drawing;
    bool HintManager::*step;
  };
  for (const Crayon& c : {Crayon{"BlueCrayon", "Whale", &HintManager::isHint3}, Crayon{"RedCrayon", "Apple", &HintManager::isHint2},
                          Crayon{"BlackCrayon", "Penguin", &HintManager::isHint1}}) {
    SCOPED_TRACE(c.piece);
    const std::string coloured = std::string(c.drawing) + "Coloured";
    EXPECT_FALSE(Part(coloured).activeSelf());
    PlaceAndArrive(c.piece, std::string(c.drawing) + "Spot");
    EXPECT_TRUE(Part(coloured).activeSelf());
    EXPECT_FALSE(hints.*c.step);
  }
  EXPECT_TRUE(won());
  EXPECT_EQ(lastStepOpenAtWin, std::vector<bool>{true});
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
