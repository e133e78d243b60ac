/*
 * Turns a press in the level list into a level change: the UI hides the list and the settings
 * panel, then the game controller receives the index unchanged.
 */
#include "ui/panel_list_level.h"

#include "core/game_controller.h"
#include "ui/ui_controller.h"

namespace marble {

void PanelListLevel::Reflect(Reflector<PanelListLevel>& r) { r.method("Level", &PanelListLevel::Level); }

UiController& PanelListLevel::UI() { return UiController::Instance(); }

void PanelListLevel::Level(std::int32_t index) {
  UI().ChooseLevel();
  GameController::Instance->ChooseLevel(index);
}

MARBLE_COMPONENT(PanelListLevel)
MARBLE_COMPONENT(PanelConnectInternet)

}  // namespace marble
