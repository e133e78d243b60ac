/*
 * Starts a scene load that cannot activate by itself and lets a separately animated value catch up
 * with it. The routine writes the target, Update moves the displayed value toward it, and the
 * routine polls that value to decide when to switch.
 */
#include "ui/loading_stat.h"

namespace marble {

namespace {
constexpr int kLoadingFrameRate = 120;
constexpr double kPollMilliseconds = 100;
constexpr double kSwitchDelayMilliseconds = 1000;
constexpr float kHeldBackProgress = 0.9f;  // a held-back load reports this much
constexpr float kFullEnough = 0.9f;
}  // namespace

Routine LoadSceneBehindProgress(std::string sceneName, std::function<float()> displayed,
                                std::function<void(float)> setDisplayed, float& targetFill) {
  // Cleared first, because a displayed value left high by an earlier load could end the loop after
  // its first poll.
  setDisplayed(0);
  targetFill = 0;
  const std::shared_ptr<AsyncOperation> load = Engine::Current().LoadSceneAsync(sceneName);
  load->SetAllowSceneActivation(false);
  do {
    co_await WaitForMilliseconds(kPollMilliseconds);
    // A raw progress of 0.45 gives a target of 0.5, and 0.9 gives 1. The loop needs a target of at
    // least 0.9, which is a raw 0.81.
    targetFill = Clamp01(load->progress() / kHeldBackProgress);
  } while (displayed() < kFullEnough);
  co_await WaitForMilliseconds(kSwitchDelayMilliseconds);
  load->SetAllowSceneActivation(true);
}

void LoadingStat::Reflect(Reflector<LoadingStat>& r) {
  r.field("loading", &LoadingStat::loading)
      .field("targetFill", &LoadingStat::targetFill)
      .field("loadTime", &LoadingStat::loadTime)
      .method("Load", &LoadingStat::Load);
}

void LoadingStat::Awake() { Application::SetTargetFrameRate(kLoadingFrameRate); }

// With the default loadTime of 2 the value needs at least 0.45 seconds to reach 0.9, however fast
// the load is.
void LoadingStat::Update() { loading = MoveTowards(loading, targetFill, loadTime * Time::deltaTime()); }

void LoadingStat::Load(const std::string& sceneName) {
  // The routine keeps a reference to targetFill and the lambdas keep this, so it must not outlive
  // the component.
  StartCoroutine(LoadSceneBehindProgress(
      sceneName, [this] { return loading; }, [this](float value) { loading = value; }, targetFill));
}

MARBLE_COMPONENT(LoadingStat)

}  // namespace marble
