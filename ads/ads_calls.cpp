#include "ads/ads_calls.h"

#include "platform/engine.h"

namespace marble::ads {

AdsRequests* AdsManagerOfScene() { return Engine::Current().FindObjectOfType<AdsRequests>(); }

void showIntertital() {
  if (AdsRequests* ads = AdsManagerOfScene()) ads->showIntertital();
}

void LoadInter() {
  if (AdsRequests* ads = AdsManagerOfScene()) ads->LoadInter();
}

}  // namespace marble::ads
