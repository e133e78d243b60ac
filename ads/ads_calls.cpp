/*
 * Forwards each free function to the method of the same name on whatever ads object the engine
 * finds at that moment. The lookup is repeated for each call, so no pointer is kept across a scene
 * change.
 */
#include "ads/ads_calls.h"

#include <utility>

#include "platform/engine.h"

namespace marble::ads {

AdsRequests* AdsManagerOfScene() { return Engine::Current().FindObjectOfType<AdsRequests>(); }

void showIntertital() {
  if (AdsRequests* ads = AdsManagerOfScene()) ads->showIntertital();
}

void LoadInter() {
  if (AdsRequests* ads = AdsManagerOfScene()) ads->LoadInter();
}

void showBanner() {
  if (AdsRequests* ads = AdsManagerOfScene()) ads->showBanner();
}

void ShowVideoReward(RewardHandler onComplete) {
  if (AdsRequests* ads = AdsManagerOfScene()) ads->ShowVideoReward(std::move(onComplete));
}

void LoadRewardedAd() {
  if (AdsRequests* ads = AdsManagerOfScene()) ads->LoadRewardedAd();
}

}  // namespace marble::ads
