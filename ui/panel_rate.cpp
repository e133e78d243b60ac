#include "ui/panel_rate.h"

#include "core/game_controller.h"
#include "ui/audio_manager.h"
#include "ui/ui_controller.h"

namespace marble {

namespace {
constexpr double kPauseBeforeRequest = 1;

void Click() {
  AudioManager& audio = *AudioManager::Instance;
  audio.PlaySoundFX(audio.button);
}
}  // namespace

void PanelRate::Reflect(Reflector<PanelRate>& r) {
  r.method("OnRateButton", &PanelRate::OnRateButton).method("ExitRate", &PanelRate::ExitRate);
}

void PanelRate::OnRateButton() {
  Click();
  if (reviewing_) return;
  reviewing_ = true;
  StartCoroutine(review());
}

Routine PanelRate::review() {
  co_await WaitForSeconds(kPauseBeforeRequest);
  ReviewManager& client = *reviewManager_;
  // The routine's locals keep the operations alive and the conditions hold plain pointers: with a
  // shared_ptr captured by a temporary lambda in a co_await, g++ 12 freed it twice (AddressSanitizer).
  const std::shared_ptr<ReviewOperation> request = client.RequestReviewFlow();
  co_await WaitUntil([pending = request.get()] { return pending->isDone(); });
  if (request->error() != ReviewErrorCode::NoError) {
    reviewing_ = false;
    co_return;  // the prompt stays up; the player can still close it
  }
  playReviewInfo_ = request->result();
  const std::shared_ptr<ReviewOperation> launch = client.LaunchReviewFlow(playReviewInfo_);
  co_await WaitUntil([pending = launch.get()] { return pending->isDone(); });
  playReviewInfo_ = nullptr;
  reviewing_ = false;
  Close();  // whatever the player chose on the sheet
}

void PanelRate::ExitRate() {
  Click();
  Close();
}

void PanelRate::Close() {
  GameController::Instance->isOnSetting = false;
  UiController::Instance().panelRate->SetActive(false);
}

MARBLE_COMPONENT(PanelRate)

}  // namespace marble
