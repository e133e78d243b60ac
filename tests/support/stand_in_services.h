#pragma once
// A stand-in for the ads manager: it records what the game asks of it and keeps the last reward
// handler, so a test can answer it. A test adds it to the running scene with Add().

#include <string>
#include <utility>
#include <vector>

#include "ads/ads_calls.h"
#include "platform/engine.h"

namespace marble::testing {

class RecordingAds : public Component, public ads::AdsRequests {
 public:
  static void Reflect(Reflector<RecordingAds>& r);
  static RecordingAds& Add();
  void showIntertital() override { calls.push_back("showIntertital"); }
  void LoadInter() override { calls.push_back("LoadInter"); }
  void showBanner() override { calls.push_back("showBanner"); }
  void ShowVideoReward(ads::RewardHandler handler) override {
    calls.push_back("ShowVideoReward");
    onComplete = std::move(handler);
  }
  void LoadRewardedAd() override { calls.push_back("LoadRewardedAd"); }
  // Answers the last rewarded video as the ads manager would.
  void Answer(bool rewarded) {
    if (onComplete) onComplete(rewarded);
  }
  std::vector<std::string> calls;
  ads::RewardHandler onComplete;
};

}  // namespace marble::testing
