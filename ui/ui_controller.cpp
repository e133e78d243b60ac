/*
 * Sets up the interface state of the game scene and offers the panel, font, timer and network
 * operations that the other classes call. The current level index starts from the stored one and
 * is advanced by PanelWin. The capping timer reports through RootManager's isCapInter, the network
 * check through GameController's isOnSetting, a flag that the settings, hint and rate code write
 * too.
 */
#include "ui/ui_controller.h"

#include "core/game_controller.h"
#include "core/game_data.h"
#include "core/root_manager.h"
#include "ui/language_index.h"

namespace marble {

void Panel::Reflect(Reflector<Panel>& r) { r.field("panelInfo", &Panel::panelInfo).field("panelGo", &Panel::panelGo); }

void UiController::Reflect(Reflector<UiController>& r) {
  r.field("currentQuiz", &UiController::currentQuiz)
      .field("panelList", &UiController::panelList)
      .field("panelGamePlay", &UiController::panelGamePlay)
      .field("panelSetting", &UiController::panelSetting)
      .field("panelWin", &UiController::panelWin)
      .field("panelRate", &UiController::panelRate)
      .field("panelConnectInternet", &UiController::panelConnectInternet)
      .field("panelListLevel", &UiController::panelListLevel)
      .field("panelLangues", &UiController::panelLangues)
      .field("text", &UiController::text)
      .field("text_Quest", &UiController::text_Quest)
      .field("Russian", &UiController::Russian)
      .field("SRN", &UiController::SRN)
      .field("Baloo", &UiController::Baloo)
      .method("CappingInter", &UiController::CappingInter)
      .method("Text_Russian", &UiController::Text_Russian)
      .method("CheckInter2", &UiController::CheckInter2)
      .method("ChooseLevel", &UiController::ChooseLevel);
}

void UiController::Awake() {
  SingletonMonoBehavior<UiController>::Awake();
  // Replaces the 120 frames a second that LoadingStat requested for the loading phase.
  Application::SetTargetFrameRate(60);
  currentQuiz = GameData::HighestQuiz;
  // Fonts must match the stored language from the start; PanelLanguages calls this again on a
  // change.
  Text_Russian(GameData::Language == kRussian);
}

std::vector<GameObject*> UiController::PanelsOverTheGame() const {
  // The result holds plain pointers, which do not turn empty when an object is destroyed as a Ref
  // does, so use the list at once and do not keep it.
  std::vector<GameObject*> panels;
  for (const Ref<GameObject>& panel : {panelWin, panelSetting, panelLangues, panelListLevel, panelRate, panelConnectInternet})
    if (panel) panels.push_back(panel.get());
  return panels;
}

GameObject* UiController::GetPanel(PanelInfo panelInfo) {
  // No panel is current until the first successful lookup, so there is nothing to hide before
  // that.
  if (currentPanel) currentPanel->SetActive(false);
  for (const Panel& entry : panelList) {
    if (entry.panelInfo != panelInfo) continue;
    currentPanel = entry.panelGo;
    currentPanel->SetActive(true);
  }
  return currentPanel.get();
}

void UiController::CappingInter() { StartCoroutine(TimerCapInter_Ads(1)); }

Routine UiController::TimerCapInter_Ads(float vaTimer) {
  RootManager::Instance->isCapInter = false;
  float count = vaTimer;
  // The limit is read again on each pass, so a remote value that PanelGamePlay stores while the
  // timer runs counts from the next pass on.
  while (count < GameData::TimeInterAds) {
    count += 1;
    // The test comes before the wait. Starting from 1 with a limit of 4, count becomes 2, 3 and 4
    // at 0, 1 and 2 seconds, so the flag rises 2 seconds after the start.
    if (count >= GameData::TimeInterAds) RootManager::Instance->isCapInter = true;
    co_await WaitForSeconds(1);
  }
}

void UiController::Text_Russian(bool isRussian) {
  for (const Ref<RichTextLabel>& label : text) label->SetFont(isRussian ? Russian : SRN);
  // The question has its own non-Russian font, so it is set apart from the labels.
  text_Quest->SetFont(isRussian ? Russian : Baloo);
}

void UiController::CheckInter2() {
  const bool online = Application::internetReachability() != NetworkReachability::NotReachable;
  // While the panel shows, RotationConnect calls this method every frame; the first online result
  // hides the panel and so ends the repetition.
  panelConnectInternet->SetActive(!online);
  GameController::Instance->isOnSetting = !online;
}

void UiController::ChooseLevel() {
  panelListLevel->SetActive(false);
  panelSetting->SetActive(false);
}

MARBLE_COMPONENT(UiController)

}  // namespace marble
