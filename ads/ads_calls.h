#pragma once
// What the rest of the game asks of the ads manager, as a typed interface: the ads manager
// implements it, and while the loaded scenes carry none each call does nothing (a rewarded video
// asked for then never pays). A misspelt call does not compile.

#include <functional>

namespace marble::ads {

// Told true once the player has earned the reward, false when the video failed or was cut short.
using RewardHandler = std::function<void(bool)>;

class AdsRequests {
 public:
  virtual ~AdsRequests() = default;
  virtual void showIntertital() = 0;  // show an interstitial if one is ready and allowed
  virtual void LoadInter() = 0;       // load the next interstitial
  virtual void showBanner() = 0;      // show the banner, loading it first if need be
  virtual void ShowVideoReward(RewardHandler onComplete) = 0;
  virtual void LoadRewardedAd() = 0;  // load the next rewarded video
};

// The ads manager of the loaded scenes, nullptr while there is none.
AdsRequests* AdsManagerOfScene();

void showIntertital();
void LoadInter();
void showBanner();
void ShowVideoReward(RewardHandler onComplete);
void LoadRewardedAd();

}  // namespace marble::ads
