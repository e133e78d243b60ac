#pragma once
// Stand-ins for the ads manager and the analytics component: they record what the game asks of
// them. A test adds them to the running scene with Add().

#include <string>
#include <vector>

#include "ads/ads_calls.h"
#include "platform/engine.h"
#include "services/analytics_events.h"

namespace marble::testing {

class AdsManager : public Component, public ads::AdsRequests {
 public:
  static void Reflect(Reflector<AdsManager>& r);
  static AdsManager& Add();
  void showIntertital() override { calls.push_back("showIntertital"); }
  void LoadInter() override { calls.push_back("LoadInter"); }
  std::vector<std::string> calls;
};

class HandleFireBase : public Component, public AnalyticsEvents {
 public:
  static void Reflect(Reflector<HandleFireBase>& r);
  static HandleFireBase& Add();
  void LogEventWithString(const std::string& name) override { events.push_back(name); }
  std::vector<std::string> events;
};

}  // namespace marble::testing
