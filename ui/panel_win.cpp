/*
 * Chooses the level that follows a win, records it as the current and, where needed, the stored
 * index, and hands it to the game controller. Until the last template the index rises by one;
 * after that ReplayIndex supplies it.
 */
#include "ui/panel_win.h"

#include "core/game_controller.h"
#include "core/game_data.h"
#include "core/spawn_level.h"
#include "ui/ui_controller.h"

namespace marble {

namespace {
constexpr std::int32_t kFullReplayList = 110;
}

void PanelWin::Reflect(Reflector<PanelWin>& r) { r.method("Btn_Win", &PanelWin::Btn_Win); }

UiController& PanelWin::UI() { return UiController::Instance(); }

// The upper bound of Range is exclusive. With 110 templates the draw is 80..109, giving indices
// 1..30; with 20 templates it is 0..18, leaving out the last index, 19.
std::int32_t PanelWin::ReplayIndex(std::int32_t templates) {
  if (templates >= kFullReplayList) return templates - Random::Range(80, 110);
  if (templates <= 1) return 0;
  return Random::Range(0, templates - 1);
}

void PanelWin::Btn_Win() {
  GameController& game = *GameController::Instance;
  const auto templates = static_cast<std::int32_t>(game.spawner->dataLevel->entitys.size());
  if (templates == 0) return;  // no level was ever spawned, so there is nothing to go on to
  UiController& ui = UI();
  if (ui.currentQuiz < templates - 1) {
    ui.currentQuiz = ui.currentQuiz + 1;
    // Winning an earlier level must not lower the stored progress: going from index 3 to 4 with 10
    // stored keeps the 10.
    if (GameData::HighestQuiz <= ui.currentQuiz) GameData::HighestQuiz = ui.currentQuiz;
  } else {
    ui.currentQuiz = ReplayIndex(templates);
    // Here the stored index follows the draw even though it is lower, so the next start resumes at
    // the replayed level.
    GameData::HighestQuiz = ui.currentQuiz;
  }
  if (ui.currentQuiz < templates) game.nextLevel(ui.currentQuiz);
}

MARBLE_COMPONENT(PanelWin)

}  // namespace marble
