#pragma once
// The app-open ad: while its object is active it keeps one ad loaded and shows it when the player
// comes back to the game, unless the game's own full-screen ad is what they come back from
// (RootManager::isShowAoA). A failed load steps down the three ad units (10 → 5 → 1, never back
// up) and tries again after a pause that doubles from 1 s to 64 s, so an offline phone does not
// flood the network; a loaded ad resets the pause.

#include <string>

#include "platform/engine.h"

namespace marble {

class AppOpenAdManager : public Component {
 public:
  static void Reflect(Reflector<AppOpenAdManager>& r);

  // The registered controller; a bare one (with no ad, so showing does nothing) when none is.
  static AppOpenAdManager& Instance();

  bool IsAdAvailable() const { return hasAd_; }
  bool isShowing() const { return isShowingAd; }
  const std::string& adUnit() const { return AD_UNIT_ID; }
  double retryPause() const { return retrySeconds_; }

  void LoadAd();
  void ShowAdIfAvailable();

 protected:
  void Awake() override;
  void Start() override { LoadAd(); }
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void Loaded();
  void LoadFailed(int code);
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent(int code);
  void HandleAdDidPresentFullScreenContent();
  void HandleAdDidRecordImpression();
  void HandlePaidEvent();
  void Listen();

  std::string AD_UNIT_ID_ANDROID_10, AD_UNIT_ID_ANDROID_5, AD_UNIT_ID_ANDROID_1;
  std::string AD_UNIT_ID;
  bool hasAd_ = false;  // the SDK holds a loaded ad for AD_UNIT_ID
  bool isShowingAd = false;
  bool loading_ = false;
  double retrySeconds_ = 1;

  static inline Ref<AppOpenAdManager> instance;
};

}  // namespace marble
