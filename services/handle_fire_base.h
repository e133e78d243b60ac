#pragma once
// The analytics component: lives for the whole run (kept across scene loads, one instance). On its
// first frame it checks the analytics dependencies; when they are available it turns collection
// on, registers the remote-configuration defaults and fetches remote values. The rest of the game
// sends its events through it (AnalyticsEvents).

#include <string>

#include "core/singleton.h"
#include "platform/analytics.h"
#include "platform/remote_config.h"
#include "services/analytics_events.h"

namespace marble {

class HandleFireBase : public Singleton<HandleFireBase>, public AnalyticsEvents {
 public:
  static void Reflect(Reflector<HandleFireBase>& r);

  static constexpr const char* INTERSTITIAL_ADS = "ads_inter_show_";
  static constexpr const char* REWARD_ADS = "ads_reward_show_";
  static constexpr const char* LEVEL_PLAY = "level_start_";
  static constexpr const char* LEVEL_WIN = "level_complete_";
  static constexpr const char* LEVEL_HINT = "level_hint_";

  void LogEventWithString(const std::string& eventName) override;
  void LogEventWithFloat(const std::string& eventName, const std::string& parameterName, float value);
  void LogLevelStart(int level);
  void LogLevelEnd(int level);
  void FetchFireBase() { FetchDataAsync(); }
  void FetchDataAsync();

  engine::DependencyStatus dependencyStatus() const { return dependencyStatus_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnDependencies(engine::DependencyStatus status);

  std::string remoteConfigUrl;  // from the scene data; an option or MARBLE_REMOTE_CONFIG_URL wins
  engine::DependencyStatus dependencyStatus_ = engine::DependencyStatus::UnavailableOther;
};

// The four test defaults both remote-configuration components register.
void RegisterTestDefaults(engine::RemoteConfig& config);

}  // namespace marble
