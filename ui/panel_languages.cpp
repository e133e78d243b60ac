/*
 * Applies a chosen language by updating the ticks, the fonts and the stored index together, then
 * has the game controller set the question again. The stored index is what the ticks are restored
 * from whenever the panel is enabled.
 */
#include "ui/panel_languages.h"

#include "core/game_controller.h"
#include "core/game_data.h"
#include "ui/audio_manager.h"
#include "ui/language_index.h"
#include "ui/ui_controller.h"

namespace marble {

void PanelLanguages::Reflect(Reflector<PanelLanguages>& r) {
  r.field("tickVN", &PanelLanguages::tickVN)
      .field("tickUS", &PanelLanguages::tickUS)
      .field("tickES", &PanelLanguages::tickES)
      .field("tickRU", &PanelLanguages::tickRU)
      .field("tickFr", &PanelLanguages::tickFr)
      .method("CheckUISetting", &PanelLanguages::CheckUISetting)
      .method("Exit", &PanelLanguages::Exit)
      .method("Language", &PanelLanguages::Language);
}

void PanelLanguages::CheckUISetting() { ShowOnlyTheOneOf(ticks(), GameData::Language); }

void PanelLanguages::Exit() {
  UiController& ui = UiController::Instance();
  // Language_Panel hid the settings panel, so activating it runs its OnEnable, which reads the
  // stored language again and shows the matching flag.
  ui.panelSetting->SetActive(true);
  ui.panelLangues->SetActive(false);
}

void PanelLanguages::Language(std::int32_t index) {
  AudioManager& audio = *AudioManager::Instance;
  audio.PlaySoundFX(audio.button);
  UiController& ui = UiController::Instance();
  // The guard keeps an unknown index out of the store, which UiController reads at startup to
  // choose the fonts.
  if (IsLanguageIndex(index)) {
    ShowOnlyTheOneOf(ticks(), index);
    ui.Text_Russian(index == kRussian);
    GameData::Language = index;
  }
  GameController::Instance->QuestText(ui.currentQuiz);
}

MARBLE_COMPONENT(PanelLanguages)

}  // namespace marble
