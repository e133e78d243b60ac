#include "tests/support/stand_in_services.h"

namespace marble::testing {

void AdsManager::Reflect(Reflector<AdsManager>& r) {
  r.method("showIntertital", &AdsManager::showIntertital)
      .method("LoadInter", &AdsManager::LoadInter)
      .method("showBanner", &AdsManager::showBanner)
      .method("LoadRewardedAd", &AdsManager::LoadRewardedAd);
}
AdsManager& AdsManager::Add() { return GameObject::Create("AdsManager").AddComponent<AdsManager>(); }

MARBLE_COMPONENT(AdsManager)

}  // namespace marble::testing
