#pragma once
// A stand-in for the ads manager: it records what the game asks of it. A test adds it to the
// running scene with Add().

#include <string>
#include <vector>

#include "ads/ads_calls.h"
#include "platform/engine.h"

namespace marble::testing {

class AdsManager : public Component, public ads::AdsRequests {
 public:
  static void Reflect(Reflector<AdsManager>& r);
  static AdsManager& Add();
  void showIntertital() override { calls.push_back("showIntertital"); }
  void LoadInter() override { calls.push_back("LoadInter"); }
  std::vector<std::string> calls;
};

}  // namespace marble::testing
