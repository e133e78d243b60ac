#pragma once
// The one object that talks to the ad mediation SDK, kept across scene loads: a banner at the
// bottom of the screen, interstitials between levels and rewarded videos that pay for hints. It
// initialises the SDK, keeps an interstitial and a rewarded ad loading, decides whether an ad may
// be shown now (master switch, capping, network), bridges the wait for a rewarded ad with an
// overlay and a five-second countdown, and reports finished ads to analytics and attribution.
//
// The root's flags: `isShowAds` switches every show off, `isCapInter` lets an interstitial
// through, and `isShowAoA` is lowered while our own full-screen ad is up, so that coming back
// from it does not bring an app-open ad.

#include <cstdint>
#include <string>

#include "ads/ads_calls.h"
#include "core/singleton.h"

namespace marble {

class AdsManager : public Singleton<AdsManager>, public ads::AdsRequests {
 public:
  static void Reflect(Reflector<AdsManager>& r);

  std::string MaxSdkKey;
  std::string Max_banner;
  std::string Max_Instertitial;
  std::string Max_VideoReward;
  Ref<GameObject> loadAd_ResumeApp;

  void showBanner() override;
  void showIntertital() override;
  void LoadInter() override { LoadInterstitial(); }
  void showIntertitialFocus();
  void ShowVideoReward(ads::RewardHandler callback) override;
  bool isAvableVideo() const;
  void LoadRewardedAd() override;

  // What the close button of the loading overlay does.
  void CloseLoadingAds();

  // For tests and the runner.
  bool waitingForVideo() const { return static_cast<bool>(_timerOutVideoReward); }
  std::int32_t interstitialFailures() const { return countLoadIntertitical; }

 protected:
  void Awake() override { RegisterKeptAcrossScenes(); }
  void Start() override;
  // Back from another app or from a full-screen ad, a phone may have taken the banner down.
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void OnSdkInitialized();
  void InitializeBannerAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void LoadInterstitial();
  void StopLoadingAds();
  void StopWaiting();
  Routine WaitLoadingAds();
  Routine HandleClose();
  Routine WaitLoadingAdResumeApp();

  Ref<GameObject> _loadingAds;
  Ref<Button> btn_X_ads;
  std::int32_t countLoadIntertitical = 0;
  bool watchVideoSucc = false;
  RoutineHandle _timerOutVideoReward;
  RoutineHandle loadingResumeApp;
  ads::RewardHandler onComplete;
};

}  // namespace marble
