/*
 * Start hands the SDK its key, and the SDK's answer installs the event handlers of the three ad
 * formats and starts the first loads. From then on a show request goes out to the SDK, and the
 * result comes back as events that reload ads, run the reward handler and switch the overlay. A
 * rewarded request waits in `onComplete` for the reward event or for HandleClose, while
 * `watchVideoSucc` and `_timerOutVideoReward` tell the countdown, the close button and the events
 * how far that request has got.
 */
#include "ads/ads_manager.h"

#include <charconv>
#include <utility>

#include "ads/attribution_reporter.h"
#include "core/game_data.h"
#include "core/level_events.h"
#include "core/root_manager.h"
#include "core/util_game.h"
#include "platform/ads.h"
#include "ui/ui_controller.h"

namespace marble {

namespace {

using engine::AdFormat;
using engine::AdsService;

constexpr float kVideoWait = 5.0f;
constexpr double kResumeAdPause = 0.5;

AdsService& Sdk() { return AdsService::Current(); }
RootManager& Root() { return *RootManager::Instance; }
std::string TrueFalse(bool value) { return value ? "True" : "False"; }
// HighestQuiz counts from 0, so a value of 4 is reported as level 5.
std::int32_t LevelNumber() { return GameData::HighestQuiz + 1; }
// The shortest text that reads back as the same float: 5 → "5", 4.98f → "4.98".
std::string FormatFloat(float value) {
  // The shortest form of a float fits well within 32 characters, so the error code of to_chars is
  // not read. to_chars writes no terminating zero, which is why the string is built from the end
  // pointer.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

}  // namespace

void AdsManager::Reflect(Reflector<AdsManager>& r) {
  r.field("MaxSdkKey", &AdsManager::MaxSdkKey)
      .field("Max_banner", &AdsManager::Max_banner)
      .field("Max_Instertitial", &AdsManager::Max_Instertitial)
      .field("Max_VideoReward", &AdsManager::Max_VideoReward)
      .field("_loadingAds", &AdsManager::_loadingAds)
      .field("btn_X_ads", &AdsManager::btn_X_ads)
      .field("loadAd_ResumeApp", &AdsManager::loadAd_ResumeApp)
      .method("showBanner", &AdsManager::showBanner)
      .method("showIntertital", &AdsManager::showIntertital)
      .method("LoadInter", &AdsManager::LoadInter)
      .method("showIntertitialFocus", &AdsManager::showIntertitialFocus)
      .method("LoadRewardedAd", &AdsManager::LoadRewardedAd)
      .method("CloseLoadingAds", &AdsManager::CloseLoadingAds);
}

void AdsManager::Start() {
  countLoadIntertitical = 0;
  AdsService& sdk = Sdk();
  sdk.SetSdkKey(MaxSdkKey);
  sdk.SetOverlayParent(Ref<GameObject>(&gameObject()));  // the house ads of the desktop lie over every scene
  // The callback holds a Ref and tests it, since the SDK may answer after this component has gone.
  sdk.Initialize([self = Ref<AdsManager>(this)] {
    if (self) self->OnSdkInitialized();
  });
  // The click is stored as names, not as a pointer, so the method name here must match the one
  // registered in Reflect.
  if (btn_X_ads) btn_X_ads->onClick.push_back({Ref<GameObject>(&gameObject()), "AdsManager", "CloseLoadingAds", {}});
}

// Only a gain of focus on Android matters. showBanner makes its own checks, so a banner that is
// switched off or offline stays away here too.
void AdsManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus || Application::platform() != engine::RuntimePlatform::Android) return;
  Debug::LogError("FOCUS");
  showBanner();
}

// Each of these methods installs its handlers before its first create or load, so an answer that
// arrives at once is not lost.
void AdsManager::OnSdkInitialized() {
  Debug::Log("MAX SDK initialized");
  InitializeBannerAds();
  InitializeInterstitialAds();
  InitializeRewardedAds();
}


void AdsManager::InitializeBannerAds() {
  engine::AdEvents& events = Sdk().Events(AdFormat::Banner);
  events.loaded = [](const std::string&) { Debug::Log("Banner ad loaded"); };
  events.loadFailed = [](const std::string&, int code) {
    Debug::Log("Banner ad failed to load with error code: " + std::to_string(code));
  };
  events.clicked = [](const std::string&) { Debug::Log("Banner ad clicked"); };
  events.revenuePaid = [](const std::string&) { Debug::Log("Banner ad revenue paid"); };
  Sdk().CreateBanner(Max_banner);
}

void AdsManager::InitializeInterstitialAds() {
  engine::AdEvents& events = Sdk().Events(AdFormat::Interstitial);
  const Ref<AdsManager> self(this);
  // A successful load ends the run of failures, which gives the next failure its immediate retry
  // again.
  events.loaded = [self](const std::string&) {
    if (self) self->countLoadIntertitical = 0;
  };
  // The counter goes up before the reload. A first failure makes it 1 and loads again; if that
  // load fails within the call itself, the nested handler makes it 2 and stops, so the recursion
  // ends there.
  events.loadFailed = [self](const std::string&, int) {
    if (!self) return;
    // One immediate retry per run of failures; later ones wait for a caller.
    if (++self->countLoadIntertitical <= 1) self->LoadInterstitial();
  };
  events.displayFailed = [](const std::string&, int) {};
  // An interstitial is reported when it closes, and app-open ads are let through again at the same
  // moment. No load is started here: the next showIntertital that finds no ad ready does that.
  events.hidden = [self](const std::string&) {
    if (!self) return;
    UiController::Instance().CappingInter();
    Root().isShowAoA = true;
    if (AnalyticsPresent()) LogAnalyticsEvent("ads_inter_show_version_" + Root().version);
    AttributionReporter::InterEvent(LevelNumber());
  };
  events.revenuePaid = [](const std::string&) {};
  LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
  engine::AdEvents& events = Sdk().Events(AdFormat::Rewarded);
  const Ref<AdsManager> self(this);
  events.loaded = [](const std::string&) { Debug::Log("Rewarded ad loaded"); };
  events.loadFailed = [](const std::string&, int) {};
  events.displayFailed = [self](const std::string&, int code) {
    Debug::Log("Rewarded ad failed to display with error code: " + std::to_string(code));
    if (self) self->LoadRewardedAd();
  };
  // Attribution counts a rewarded video when it appears, whereas an interstitial is counted when
  // it closes.
  events.displayed = [self](const std::string&) {
    Debug::Log("Rewarded ad displayed");
    AttributionReporter::RewardEvent(LevelNumber());
    if (self && self->_loadingAds) self->_loadingAds->SetActive(false);
  };
  events.clicked = [](const std::string&) { Debug::Log("Rewarded ad clicked"); };
  events.rewardReceived = [self](const std::string&) {
    Debug::Log("Rewarded ad received reward");
    if (!self) return;
    AdsManager& me = *self;
    if (me.onComplete) {
      // Cleared before the call: the handler may ask for the next video.
      ads::RewardHandler handler = std::exchange(me.onComplete, nullptr);
      handler(true);
    }
    // HandleClose reads this flag to tell an earned reward from a video that was closed early.
    me.watchVideoSucc = true;
    if (me._loadingAds) me._loadingAds->SetActive(false);
    me.StopWaiting();
    me.LoadRewardedAd();
    if (AnalyticsPresent()) LogAnalyticsEvent("REWARD_VIDEO");
  };
  events.hidden = [self](const std::string&) {
    Debug::Log("Rewarded ad dismissed");
    if (!self) return;
    if (self->_loadingAds) self->_loadingAds->SetActive(false);
    Root().isShowAoA = true;
    self->StartCoroutine(self->HandleClose());
  };
  events.revenuePaid = [](const std::string&) { Debug::Log("Rewarded ad revenue paid"); };
  LoadRewardedAd();
}

// The network is tested after the show, so an offline call ends with the banner hidden, even one
// that was visible before.
void AdsManager::showBanner() {
  if (!Root().isShowAds) return;
  Sdk().ShowBanner(Max_banner);
  if (!UtilGame::IsConnectionNetwork()) Sdk().HideBanner(Max_banner);
}

void AdsManager::LoadInterstitial() { Sdk().Load(AdFormat::Interstitial, Max_Instertitial); }

// Readiness is tested before the cap, so a call made while interstitials are capped still starts a
// missing load.
void AdsManager::showIntertital() {
  if (!Root().isShowAds) return;
  if (!Sdk().IsReady(AdFormat::Interstitial, Max_Instertitial)) {
    LoadInterstitial();
    return;
  }
  if (!Root().isCapInter) return;
  // Must come before Show: AppOpenAdManager reads the flag when the app resumes, and the hidden
  // handler raises it again.
  Root().isShowAoA = false;
  Sdk().Show(AdFormat::Interstitial, Max_Instertitial);
}

bool AdsManager::isAvableVideo() const { return AdsService::Current().IsReady(AdFormat::Rewarded, Max_VideoReward); }

void AdsManager::LoadRewardedAd() { Sdk().Load(AdFormat::Rewarded, Max_VideoReward); }

// The callback is not called when ads are switched off or the phone is offline. A video that is
// ready is shown at once; otherwise the overlay goes up while WaitLoadingAds looks for one.
void AdsManager::ShowVideoReward(ads::RewardHandler callback) {
  if (!Root().isShowAds) return;
  Debug::Log("XEMVIDEO");
  onComplete = std::move(callback);
  if (!UtilGame::IsConnectionNetwork()) {
    onComplete = nullptr;
    return;
  }
  Root().isShowAoA = false;
  if (isAvableVideo()) {
    if (_loadingAds) _loadingAds->SetActive(false);
    Sdk().Show(AdFormat::Rewarded, Max_VideoReward);
    Debug::Log("SHOW VIDEO: 01 " + TrueFalse(watchVideoSucc));
    return;
  }
  if (_loadingAds) _loadingAds->SetActive(true);
  // Keeps a single countdown alive: a second request during the wait replaces the first countdown
  // and starts again from the full time.
  StopWaiting();
  _timerOutVideoReward = StartCoroutine(WaitLoadingAds());
  Debug::Log("SHOW VIDEO: 02 " + TrueFalse(watchVideoSucc));
}

// Asks for a video and then looks for it once a frame. One that arrives in time is shown without a
// further request from the caller; when the countdown runs out with none, the overlay goes down
// and the caller is told false.
Routine AdsManager::WaitLoadingAds() {
  LoadRewardedAd();
  watchVideoSucc = false;
  // Single precision, as the countdown has always run: 5.0 less 0.02 a frame reaches zero or
  // below on the 251st frame, not the 250th.
  float time = kVideoWait;
  for (;;) {
    Debug::Log("TIMER_RUN : " + FormatFloat(time));
    // Each frame takes off the fixed step, so the wait is counted in frames and not in measured
    // time.
    time -= Time::fixedDeltaTime();
    co_await NextFrame();
    if (isAvableVideo()) {
      watchVideoSucc = true;
      Sdk().Show(AdFormat::Rewarded, Max_VideoReward);
      if (_loadingAds) _loadingAds->SetActive(false);
      Debug::Log("STATE: 01 ");
      break;
    }
    if (!(time > 0)) break;
  }
  if (time <= 0) {
    if (isAvableVideo() && !watchVideoSucc) {
      Sdk().Show(AdFormat::Rewarded, Max_VideoReward);
      if (_loadingAds) _loadingAds->SetActive(false);
      Debug::Log("STATE: 02 ");
    } else {
      Debug::Log("STATE: 03 ");
      if (_loadingAds) _loadingAds->SetActive(false);
      watchVideoSucc = false;
      if (onComplete) onComplete(false);  // it stays set
    }
  }
  // The handle is kept for one more frame, so waitingForVideo() is still true in the frame that
  // shows the video or gives up.
  co_await NextFrame();
  _timerOutVideoReward = {};
}

// A click that arrives when the overlay is already down changes nothing, so it cannot disturb the
// flag or the countdown of a later request.
void AdsManager::CloseLoadingAds() {
  if (!_loadingAds || !_loadingAds->activeSelf()) return;
  StopLoadingAds();
  _loadingAds->SetActive(false);
}

void AdsManager::StopLoadingAds() {
  watchVideoSucc = false;
  StopWaiting();
  Debug::Log("STATE: 05 " + TrueFalse(watchVideoSucc));
}

// Can be called with no countdown running, so callers need not test first. Emptying the handle is
// what makes waitingForVideo() false.
void AdsManager::StopWaiting() {
  if (_timerOutVideoReward) StopCoroutine(_timerOutVideoReward);
  _timerOutVideoReward = {};
}

// The frame of delay lets a reward event that follows right after the close run first. Without it
// `onComplete` would be dropped before the reward could be paid.
Routine AdsManager::HandleClose() {
  co_await NextFrame();
  LoadRewardedAd();
  // A player who closed the video before its reward gets no answer at all.
  if (onComplete && !watchVideoSucc) onComplete = nullptr;
  // Reset only after the test above has read it, so that the next video starts as not yet earned.
  watchVideoSucc = false;
  StopWaiting();
}

// The resume overlay is taken down first, so a return that is offline or finds no ad ready leaves
// none on screen. With an ad ready the overlay goes up, and the ad follows after kResumeAdPause
// seconds.
void AdsManager::showIntertitialFocus() {
  if (loadAd_ResumeApp) loadAd_ResumeApp->SetActive(false);
  if (!UtilGame::IsConnectionNetwork()) return;
  if (Sdk().IsReady(AdFormat::Interstitial, Max_Instertitial)) {
    // A second return during the pause restarts it, so the two returns lead to one show and not
    // two.
    if (loadingResumeApp) StopCoroutine(loadingResumeApp);
    if (loadAd_ResumeApp) loadAd_ResumeApp->SetActive(true);
    loadingResumeApp = StartCoroutine(WaitLoadingAdResumeApp());
    return;
  }
  Debug::Log("LOADED ADS : NEW");
  LoadInterstitial();
}

Routine AdsManager::WaitLoadingAdResumeApp() {
  co_await WaitForSeconds(kResumeAdPause);
  // Tested again because the ad that was ready before the pause may have been used in the
  // meantime.
  if (Sdk().IsReady(AdFormat::Interstitial, Max_Instertitial))
    Sdk().Show(AdFormat::Interstitial, Max_Instertitial);
  else if (loadAd_ResumeApp)
    loadAd_ResumeApp->SetActive(false);
  loadingResumeApp = {};
}

MARBLE_COMPONENT(AdsManager)

}  // namespace marble
