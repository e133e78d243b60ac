#include "services/my_fire_base_remote_config.h"

#include "platform/remote_config.h"
#include "services/fetch_completion.h"
#include "services/handle_fire_base.h"

namespace marble {

namespace {

constexpr const char* kMaxCountKey = "maxCountToShowAds";
constexpr const char* kHidingText = "3000";

// Runs on a worker thread: the remote configuration and the shared flag only.
void FetchAndDecide(engine::RemoteConfig& config, std::shared_ptr<std::atomic<bool>> isRun) {
  StartFetch(config, [&config, isRun] { *isRun = config.GetValue(kMaxCountKey).StringValue != kHidingText; });
}

}  // namespace

void MyFireBaseRemoteConfig::Reflect(Reflector<MyFireBaseRemoteConfig>& r) {
  r.field("Fesh", &MyFireBaseRemoteConfig::Fesh)
      .method("FetchFireBase", &MyFireBaseRemoteConfig::FetchFireBase)
      .method("ShowData", &MyFireBaseRemoteConfig::ShowData);
}

void MyFireBaseRemoteConfig::Awake() {
  // The continuation runs on the analytics worker, which may outlive the engine's own handle on
  // the remote configuration while the engine goes: it holds the configuration itself.
  std::shared_ptr<engine::RemoteConfig> config = Engine::Current().SharedService<engine::RemoteConfig>();
  engine::Analytics::Current().CheckAndFixDependenciesAsync(
      engine::ContinueOn::Worker, [config, isRun = isRun_](engine::DependencyStatus status) {
        if (status != engine::DependencyStatus::Available) {
          Debug::LogError("Could not resolve all analytics dependencies: " +
                          std::string(engine::DependencyStatusName(status)));
          return;
        }
        RegisterTestDefaults(*config);
        Debug::Log("Remote config ready!");
        FetchAndDecide(*config, isRun);
      });
}

void MyFireBaseRemoteConfig::Update() {
  if (Fesh) Fesh->SetActive(!isRun());
}

void MyFireBaseRemoteConfig::FetchDataAsync() { FetchAndDecide(engine::RemoteConfig::Current(), isRun_); }

void MyFireBaseRemoteConfig::ShowData() { Debug::Log(engine::RemoteConfig::Current().GetValue(kMaxCountKey).StringValue); }

MARBLE_COMPONENT(MyFireBaseRemoteConfig)

}  // namespace marble
