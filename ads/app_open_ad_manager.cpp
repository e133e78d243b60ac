/*
 * Runs a cycle driven by the SDK's events: Start loads an ad, a resume of the app shows it, and
 * its dismissal loads the next. `hasAd_`, `isShowingAd` and `loading_` hold the state of that
 * cycle, and the retry timer acts only when there is neither an ad nor a load under way. The
 * newest controller to wake becomes the registered one, and the app-open handlers belong to
 * whichever controller last called Listen.
 */
#include "ads/app_open_ad_manager.h"

#include <algorithm>

#include "core/root_manager.h"
#include "platform/ads.h"

namespace marble {

namespace {

using engine::AdFormat;
using engine::AdsService;

constexpr double kFirstRetry = 1;
constexpr double kLongestRetry = 64;

std::string Reason(int code) {
  return code == engine::AdErrorCode::NoFill      ? "No fill (code " + std::to_string(code) + ")"
         : code == engine::AdErrorCode::NoNetwork ? "Network error (code " + std::to_string(code) + ")"
                                                  : "Error code " + std::to_string(code);
}

}  // namespace

void AppOpenAdManager::Reflect(Reflector<AppOpenAdManager>& r) {
  r.field("AD_UNIT_ID_ANDROID_10", &AppOpenAdManager::AD_UNIT_ID_ANDROID_10)
      .field("AD_UNIT_ID_ANDROID_5", &AppOpenAdManager::AD_UNIT_ID_ANDROID_5)
      .field("AD_UNIT_ID_ANDROID_1", &AppOpenAdManager::AD_UNIT_ID_ANDROID_1)
      .method("LoadAd", &AppOpenAdManager::LoadAd)
      .method("ShowAdIfAvailable", &AppOpenAdManager::ShowAdIfAvailable);
}

AppOpenAdManager& AppOpenAdManager::Instance() {
  if (!instance) instance = &GameObject::Create("AppOpenAdManager").AddComponent<AppOpenAdManager>();
  return *instance;
}

void AppOpenAdManager::Awake() {
  instance = this;
  // Each controller begins at the first unit, so a step down lasts only as long as the object that
  // made it.
  AD_UNIT_ID = AD_UNIT_ID_ANDROID_10;
}

void AppOpenAdManager::OnDestroy() {
  // Only the registered controller empties the slot. If a newer one has already taken it in Awake,
  // the end of the older one must not unregister it.
  if (instance.get() == this) instance = nullptr;
}

// The SDK's app-open events come to whichever controller is registered, through a safe handle.
void AppOpenAdManager::Listen() {
  engine::AdEvents& events = AdsService::Current().Events(AdFormat::AppOpen);
  const Ref<AppOpenAdManager> self(this);
  // The unit is compared because LoadFailed may have moved AD_UNIT_ID on; a late answer for the
  // former unit must not mark the new one as loaded.
  events.loaded = [self](const std::string& unit) {
    if (self && unit == self->AD_UNIT_ID) self->Loaded();
  };
  events.loadFailed = [self](const std::string& unit, int code) {
    if (self && unit == self->AD_UNIT_ID) self->LoadFailed(code);
  };
  events.displayed = [self](const std::string&) {
    if (!self) return;
    self->HandleAdDidPresentFullScreenContent();
    self->HandleAdDidRecordImpression();
  };
  events.displayFailed = [self](const std::string&, int code) {
    if (self) self->HandleAdFailedToPresentFullScreenContent(code);
  };
  events.revenuePaid = [self](const std::string&) {
    if (self) self->HandlePaidEvent();
  };
  events.hidden = [self](const std::string&) {
    if (self) self->HandleAdDidDismissFullScreenContent();
  };
}

// The handlers and `loading_` are set before Load, so an answer that comes within the call finds
// its handler, and the flag it lowers stays lowered.
void AppOpenAdManager::LoadAd() {
  Listen();
  loading_ = true;
  AdsService::Current().Load(AdFormat::AppOpen, AD_UNIT_ID);
}

void AppOpenAdManager::Loaded() {
  loading_ = false;
  hasAd_ = true;
  retrySeconds_ = kFirstRetry;
}

// The unit steps down at once, but the new load waits. The pauses run 1, 2, 4, 8, 16, 32 and 64
// seconds and then stay at 64, since doubling to 128 is cut back; on the last unit only the pause
// still changes.
void AppOpenAdManager::LoadFailed(int code) {
  loading_ = false;
  Debug::Log("Failed to load the ad. (reason: " + Reason(code) + ")");
  if (AD_UNIT_ID == AD_UNIT_ID_ANDROID_10)
    AD_UNIT_ID = AD_UNIT_ID_ANDROID_5;
  else if (AD_UNIT_ID == AD_UNIT_ID_ANDROID_5)
    AD_UNIT_ID = AD_UNIT_ID_ANDROID_1;
  // Not at once: a failure that comes back at once would recurse, and an offline phone would flood.
  const double pause = retrySeconds_;
  retrySeconds_ = std::min(retrySeconds_ * 2, kLongestRetry);
  // Another call may have started a load or brought an ad by the time the pause ends, and the two
  // flags keep the timer from asking a second time.
  AdsService::Current().After(pause, [self = Ref<AppOpenAdManager>(this)] {
    if (self && !self->hasAd_ && !self->loading_) self->LoadAd();
  });
}

// Acts on resume only, and a missing RootManager counts as a no. The show goes through Instance(),
// so the registered controller answers even if another one received the event.
void AppOpenAdManager::OnApplicationPause(bool paused) {
  if (paused) return;
  if (RootManager::Instance && RootManager::Instance->isShowAoA)
    Instance().ShowAdIfAvailable();
  else
    Debug::Log("Not show AOA");
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (!hasAd_ || isShowingAd) return;
  // Another controller may have taken over the handlers since this one loaded its ad, so they are
  // claimed again before the show.
  Listen();
  AdsService::Current().Show(AdFormat::AppOpen, AD_UNIT_ID);
}

void AppOpenAdManager::HandleAdDidDismissFullScreenContent() {
  Debug::Log("Closed app open ad");
  // Lowered before LoadAd, not after: an answer that comes within the load may raise it again, and
  // that new ad must not be forgotten.
  hasAd_ = false;
  isShowingAd = false;
  LoadAd();
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(int code) {
  Debug::Log("Failed to present the ad (reason: " + Reason(code) + ")");
  hasAd_ = false;
  LoadAd();
}

void AppOpenAdManager::HandleAdDidPresentFullScreenContent() {
  Debug::Log("Displayed app open ad");
  isShowingAd = true;
}

void AppOpenAdManager::HandleAdDidRecordImpression() { Debug::Log("Recorded ad impression"); }

void AppOpenAdManager::HandlePaidEvent() { Debug::Log("Received paid event. (currency: USD, value: 0"); }

MARBLE_COMPONENT(AppOpenAdManager)

}  // namespace marble
