/*
 * Shows the stored settings and writes each change back before anything that depends on it runs.
 * The toggles share one scheme: swap the visible button, store the new value, then click. Moving
 * between panels is done by activating and deactivating the objects held by UiController, whose
 * panels refresh themselves when enabled.
 */
#include "ui/panel_setting.h"

#include "core/game_controller.h"
#include "core/game_data.h"
#include "platform/localization.h"
#include "ui/audio_manager.h"
#include "ui/language_index.h"
#include "ui/ui_controller.h"

namespace marble {

void PanelSetting::Reflect(Reflector<PanelSetting>& r) {
  r.field("txtVersion", &PanelSetting::txtVersion)
      .field("btnMusicOn", &PanelSetting::btnMusicOn)
      .field("btnMusicOff", &PanelSetting::btnMusicOff)
      .field("btnSoundOn", &PanelSetting::btnSoundOn)
      .field("btnSoundOff", &PanelSetting::btnSoundOff)
      .field("btnVibOn", &PanelSetting::btnVibOn)
      .field("btnVibOff", &PanelSetting::btnVibOff)
      .field("imgUSA", &PanelSetting::imgUSA)
      .field("imgVN", &PanelSetting::imgVN)
      .field("imgEs", &PanelSetting::imgEs)
      .field("imgRu", &PanelSetting::imgRu)
      .field("imgFr", &PanelSetting::imgFr)
      .method("SetVersion", &PanelSetting::SetVersion)
      .method("CheckUISetting", &PanelSetting::CheckUISetting)
      .method("BtnMusic", &PanelSetting::BtnMusic)
      .method("BtnSound", &PanelSetting::BtnSound)
      .method("BtnVibration", &PanelSetting::BtnVibration)
      .method("Language_Panel", &PanelSetting::Language_Panel)
      .method("ResumeGame", &PanelSetting::ResumeGame)
      .method("List_Level", &PanelSetting::List_Level);
}

UiController& PanelSetting::UI() { return UiController::Instance(); }

void PanelSetting::SetVersion() {
  // The label's object must carry a LocalizedLabel, since the result is dereferenced without a
  // test. The parameter is set before the refresh so that the rebuilt text contains the version.
  LocalizedLabel& label = *Ref<LocalizedLabel>(txtVersion->GetComponent<LocalizedLabel>());
  label.SetParameter("ver", Application::version());
  label.RefreshString();
}

void PanelSetting::CheckUISetting() {
  ShowOnlyTheOneOf(flags(), GameData::Language);
  ShowPair(btnMusicOn, btnMusicOff, GameData::Music);
  ShowPair(btnSoundOn, btnSoundOff, GameData::Sound);
  ShowPair(btnVibOn, btnVibOff, GameData::Vibrate);
}

void PanelSetting::ShowPair(const Ref<GameObject>& onButton, const Ref<GameObject>& offButton, bool on) {
  onButton->SetActive(on);
  offButton->SetActive(!on);
}

void PanelSetting::Click() {
  AudioManager& audio = *AudioManager::Instance;
  audio.PlaySoundFX(audio.button);
}

// The argument is the state before the press, so everything here uses its negation. BtnMusic(true)
// comes from the on-button: it shows the off-button and stores false.
void PanelSetting::BtnMusic(bool onMusic) {
  ShowPair(btnMusicOn, btnMusicOff, !onMusic);
  GameData::Music = !onMusic;
  Click();
  AudioManager& audio = *AudioManager::Instance;
  // The same call is made for on and off, so whether the music restarts or stops depends on the
  // value stored above. Calling it before the store would act on the old setting.
  audio.PlaySoundBG(audio.home, true);
}

void PanelSetting::BtnSound(bool onSound) {
  ShowPair(btnSoundOn, btnSoundOff, !onSound);
  GameData::Sound = !onSound;
  Click();  // after the store, so switching sound on clicks and switching it off is silent
}

// Follows the same negation: a press on the off-button passes false, shows the on-button and
// stores true.
void PanelSetting::BtnVibration(bool onVibration) {
  ShowPair(btnVibOn, btnVibOff, !onVibration);
  GameData::Vibrate = !onVibration;
  Click();
}

// Gameplay input stays blocked here, because isOnSetting is left as it is; the language panel's
// Exit leads back to this panel.
void PanelSetting::Language_Panel() {
  Click();
  UI().panelLangues->SetActive(true);
  UI().panelSetting->SetActive(false);
}

void PanelSetting::ResumeGame() {
  Click();
  // Undoes the block that PanelGamePlay::Setting put on the pieces when it opened this panel.
  GameController::Instance->isOnSetting = false;
  UI().panelSetting->SetActive(false);
}

// This panel stays active underneath the list. Choosing a level hides both through
// UiController::ChooseLevel.
void PanelSetting::List_Level() { UI().panelListLevel->SetActive(true); }

MARBLE_COMPONENT(PanelSetting)

}  // namespace marble
