/*
 * Takes remote values into the settings once at start, and later decides whether a pressed hint is
 * free or has to be paid for with a video. Both ways end in GrantHint: the free one at once, the
 * paid one when the ad callback reports success through OnRewarded.
 */
#include "ui/panel_game_play.h"

#include "ads/ads_calls.h"
#include "core/game_controller.h"
#include "core/game_data.h"
#include "core/level_events.h"
#include "core/root_manager.h"
#include "hints/hint_manager.h"
#include "services/remote_numbers.h"
#include "ui/audio_manager.h"
#include "ui/ui_controller.h"

namespace marble {

void PanelGamePlay::Reflect(Reflector<PanelGamePlay>& r) {
  r.field("btnHint", &PanelGamePlay::btnHint)
      .field("handHint", &PanelGamePlay::handHint)
      .field("panelDrak", &PanelGamePlay::panelDrak)
      .field("xData", &PanelGamePlay::xData)
      .field("yData", &PanelGamePlay::yData)
      .field("eData", &PanelGamePlay::eData)
      .method("Setting", &PanelGamePlay::Setting)
      .method("Hint", &PanelGamePlay::Hint);
}

void PanelGamePlay::Start() {
  ads::showBanner();
  CopyRemoteValues();
}

// Each row ties a remote key to a field of this panel and to a stored setting. The field is a
// member pointer and the setting a reference, so the loop assigns straight into the panel and
// GameData. A new remote number needs only another row.
void PanelGamePlay::CopyRemoteValues() {
  struct Copy {
    const char* key;
    std::int32_t PanelGamePlay::*field;
    StoredInt& stored;
  } copies[] = {
      {"timeHintHand", &PanelGamePlay::xData, GameData::TimeHintHand},
      {"cappingInterAds", &PanelGamePlay::yData, GameData::TimeInterAds},
      {"TestRewardLv6", &PanelGamePlay::eData, GameData::TestRewardAds6},
  };
  for (Copy& copy : copies) {
    const std::optional<std::int32_t> value = ReadRemoteInt(copy.key);
    if (!value) continue;  // nothing fetched yet, or not a number: the stored value stays
    this->*copy.field = *value;
    copy.stored = *value;
  }
}

void PanelGamePlay::Setting() {
  AudioManager& audio = *AudioManager::Instance;
  audio.PlaySoundFX(audio.button);
  GameController::Instance->isOnSetting = true;  // no piece moves under the settings panel
  UiController::Instance().panelSetting->SetActive(true);
}

void PanelGamePlay::Hint() {
  GameController& controller = *GameController::Instance;
  // During the win delay the block must stay, and no video may land over the win panel.
  if (controller.IsLevelWon()) return;
  // The tutorial hand and its backdrop go, and input is released, before the price is decided, so
  // this holds even if the video is never completed.
  handHint->SetActive(false);
  panelDrak->SetActive(false);
  controller.isOnSetting = false;

  const std::int32_t level = GameData::HighestQuizText;
  std::int32_t freeA = 0, freeB = 0;
  // The stored variant picks which two level numbers are free: variant 1 gives levels 6 and 3,
  // variant 0 gives levels 5 and 3. Level 5 under variant 1 therefore leads to the video.
  switch (GameData::TestRewardAds6) {
    case 1:
      freeA = 6, freeB = 3;
      break;
    case 0:
      freeA = 5, freeB = 3;
      break;
    default:
      return;  // an unknown variant grants nothing
  }
  if (level == freeA || level == freeB) {
    GrantHint();
    return;
  }
  // The callback captures a Ref instead of this, and tests it before use, because the answer can
  // arrive after the panel was destroyed.
  ads::ShowVideoReward([self = Ref<PanelGamePlay>(this)](bool result) {
    if (self) self->OnRewarded(result);
  });
}

void PanelGamePlay::OnRewarded(bool result) {
  if (!result) return;  // the button stays for another try
  ads::LoadRewardedAd();
  GrantHint();
  // HighestQuiz is a 0-based index, so a stored 4 is passed on as 5.
  if (AnalyticsPresent())
    LogAnalyticsEvent(LevelEventName("ads_reward_show_version_", RootManager::Instance->version, GameData::HighestQuiz + 1));
}

void PanelGamePlay::GrantHint() {
  btnHint->SetActive(false);
  Ref<HintManager>& hints = HintManager::Instance();
  // Both the manager and its callback can be empty, so each is tested before the call.
  if (hints && hints->m_Hint) hints->m_Hint();
}

MARBLE_COMPONENT(PanelGamePlay)

}  // namespace marble
