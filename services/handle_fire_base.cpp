/*
 * Connects the game to analytics and remote configuration. Awake sets the configuration server's
 * address, Start asks for the dependency check, and its answer arrives in OnDependencies, which
 * sets up collection and defaults before starting the first fetch. The logging methods pass
 * straight to the current analytics object and do not consult the stored dependency status.
 */
#include "services/handle_fire_base.h"

#include "platform/remote_config.h"
#include "services/fetch_completion.h"

namespace marble {

namespace {
constexpr const char* kSignUpMethod = "sign_up_method";
constexpr const char* kSignUpProvider = "Google";
}  // namespace

// The C++ type of each value sets the kind of the default, hence the explicit string and 32-bit
// integer; 1.0 is a double.
void RegisterTestDefaults(engine::RemoteConfig& config) {
  config.SetDefaultsAsync({{"config_test_string", std::string("default local string")},
                           {"config_test_int", std::int32_t{1}},
                           {"config_test_float", 1.0},
                           {"config_test_bool", false}});
}

// These names are what data can refer to, so renaming one here breaks the data that uses it.
void HandleFireBase::Reflect(Reflector<HandleFireBase>& r) {
  r.field("remoteConfigUrl", &HandleFireBase::remoteConfigUrl)
      .method("FetchFireBase", &HandleFireBase::FetchFireBase)
      .method("LogEventWithString", &HandleFireBase::LogEventWithString);
}

void HandleFireBase::Awake() {
  RegisterKeptAcrossScenes();
  // A second copy arriving with a later scene is not the kept instance, so it leaves the server
  // address alone.
  if (Instance.get() == this) engine::RemoteConfig::Current().SetServerAddress(remoteConfigUrl);
}

void HandleFireBase::Start() {
  // The check may finish after the component is gone; the Ref is tested in the callback, where a
  // plain `this` could dangle.
  Ref<HandleFireBase> self = this;
  engine::Analytics::Current().CheckAndFixDependenciesAsync(engine::ContinueOn::MainThread,
                                                            [self](engine::DependencyStatus status) {
                                                              if (self) self->OnDependencies(status);
                                                            });
}

// The status is stored first, so dependencyStatus() tells the outcome even when the check fails
// and the rest is skipped.
void HandleFireBase::OnDependencies(engine::DependencyStatus status) {
  dependencyStatus_ = status;
  Debug::Log(std::string(engine::DependencyStatusName(status)));
  if (status != engine::DependencyStatus::Available) {
    Debug::LogError("Could not resolve all analytics dependencies: " + std::string(engine::DependencyStatusName(status)));
    return;
  }
  engine::Analytics& analytics = engine::Analytics::Current();
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.SetUserProperty(kSignUpMethod, kSignUpProvider);
  // Registered before the fetch begins, so the defaults are requested ahead of any fetched values.
  RegisterTestDefaults(engine::RemoteConfig::Current());
  Debug::Log("Remote config ready!");
  FetchFireBase();
}

// No follow-up is passed, so the fetched values are activated and nothing else runs afterwards.
void HandleFireBase::FetchDataAsync() { StartFetch(engine::RemoteConfig::Current()); }

void HandleFireBase::LogEventWithString(const std::string& eventName) { engine::Analytics::Current().LogEvent(eventName); }

void HandleFireBase::LogEventWithFloat(const std::string& eventName, const std::string& parameterName, float value) {
  engine::Analytics::Current().LogEvent(eventName, parameterName, value);
}

void HandleFireBase::LogLevelStart(int level) {
  engine::Analytics::Current().LogEvent("level_start", {{"level", std::int64_t{level}}});
}

// The event sent is "level_up", not a counterpart of "level_start" by name; reports that pair the
// two must look for that.
void HandleFireBase::LogLevelEnd(int level) {
  engine::Analytics::Current().LogEvent("level_up", {{"level", std::int64_t{level}}});
}

MARBLE_COMPONENT(HandleFireBase)

}  // namespace marble
