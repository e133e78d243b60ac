#include "tests/support/stand_in_services.h"

namespace marble::testing {

void AdsManager::Reflect(Reflector<AdsManager>& r) {
  r.method("showIntertital", &AdsManager::showIntertital).method("LoadInter", &AdsManager::LoadInter);
}
AdsManager& AdsManager::Add() { return GameObject::Create("AdsManager").AddComponent<AdsManager>(); }

void HandleFireBase::Reflect(Reflector<HandleFireBase>& r) {
  r.method("LogEventWithString", &HandleFireBase::LogEventWithString);
}
HandleFireBase& HandleFireBase::Add() { return GameObject::Create("HandleFireBase").AddComponent<HandleFireBase>(); }

MARBLE_COMPONENT(AdsManager)
MARBLE_COMPONENT(HandleFireBase)

}  // namespace marble::testing
