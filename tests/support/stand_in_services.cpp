/*
 * Puts the ads recorder into the running scene as a component, with four of its calls registered
 * by name, and switches off the ads manager's object first if there is one, so the two are not
 * active together.
 */
#include "tests/support/stand_in_services.h"

#include "ads/ads_manager.h"

namespace marble::testing {

void RecordingAds::Reflect(Reflector<RecordingAds>& r) {
  r.method("showIntertital", &RecordingAds::showIntertital)
      .method("LoadInter", &RecordingAds::LoadInter)
      .method("showBanner", &RecordingAds::showBanner)
      .method("LoadRewardedAd", &RecordingAds::LoadRewardedAd);
}
RecordingAds& RecordingAds::Add() {
  // Stands in for the kept ads manager, which steps aside.
  if (marble::AdsManager::Instance) marble::AdsManager::Instance->gameObject().SetActive(false);
  return GameObject::Create("RecordingAds").AddComponent<RecordingAds>();
}

MARBLE_COMPONENT(RecordingAds)

}  // namespace marble::testing
