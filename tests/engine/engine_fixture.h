#pragma once
// Shared pieces of the engine tests: an open engine on a temporary game-data folder, a probe
// component that writes every lifecycle step it receives into one log, and hooks that let a test
// act from inside a step ("when B wakes up, look at A").

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/game_fixture.h"

namespace marble::enginetest {

using namespace marble::engine;
using Strings = std::vector<std::string>;

struct Step {
  std::string who;   // the probe's label, its object's name unless the data gives one
  std::string what;  // "Awake", "Start", "Focus(true)", ...
  long long frame;   // the engine's frame counter when it ran; 0 before the first frame
};

// Every step the probes received in the running test, in order.
inline std::vector<Step>& StepLog() {
  static std::vector<Step> log;
  return log;
}

class StepProbe;
using StepHook = std::function<void(StepProbe&)>;

// Code a test runs from inside a step of one probe, keyed by (label, step).
inline std::map<std::pair<std::string, std::string>, StepHook>& StepHooks() {
  static std::map<std::pair<std::string, std::string>, StepHook> hooks;
  return hooks;
}

class StepProbe : public Component {
 public:
  static void Reflect(Reflector<StepProbe>& r) {
    r.field("label", &StepProbe::label).field("peer", &StepProbe::peer).field("count", &StepProbe::count);
  }
  std::string label;
  Ref<StepProbe> peer;
  std::int32_t count = 0;

  std::string Who() const { return label.empty() ? gameObject().name() : label; }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }

 private:
  void Note(const std::string& what) {
    StepLog().push_back({Who(), what, Engine::Current().clock().frame});
    auto& hooks = StepHooks();
    if (auto it = hooks.find({Who(), what}); it != hooks.end()) {
      StepHook hook = it->second;  // a hook may replace itself
      hook(*this);
    }
  }
};
MARBLE_COMPONENT(StepProbe)

class EngineFixture : public marble::testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StepLog().clear();
    StepHooks().clear();
    StartGame();
  }

  void TearDown() override {
    // Hooks may point at the test's locals, which are gone by now; quitting runs more steps.
    StepHooks().clear();
    GameFixture::TearDown();
    StepLog().clear();
  }

  // An object description with a probe on it: Probed("A") or Probed("A", R"("active": false)").
  static std::string Probed(const std::string& name, const std::string& more = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "StepProbe"}])" + (more.empty() ? "" : ", " + more) +
           "}";
  }

  // Writes a scene of the given objects (a JSON list) and opens it.
  Scene& Open(const std::string& objects, const std::string& name = "Test") {
    WriteScene(name, objects);
    return game->OpenScene(name);
  }

  StepProbe& Probe(const std::string& path) { return Get<StepProbe>(path); }

  void When(const std::string& who, const std::string& step, StepHook hook) {
    StepHooks()[{who, step}] = std::move(hook);
  }

  // "A.Awake" for every step so far; per-frame steps only when asked for.
  static std::vector<std::string> Steps(bool withUpdates = false) {
    std::vector<std::string> out;
    for (const Step& s : StepLog())
      if (withUpdates || s.what != "Update") out.push_back(s.who + "." + s.what);
    return out;
  }

  static std::vector<std::string> StepsOf(const std::string& who, bool withUpdates = false) {
    std::vector<std::string> out;
    for (const Step& s : StepLog())
      if (s.who == who && (withUpdates || s.what != "Update")) out.push_back(s.what);
    return out;
  }

  static int Count(const std::string& who, const std::string& what) {
    int n = 0;
    for (const Step& s : StepLog()) n += s.who == who && s.what == what;
    return n;
  }

  // The frame of the first such step, or -1 when it never ran.
  static long long FrameOf(const std::string& who, const std::string& what) {
    for (const Step& s : StepLog())
      if (s.who == who && s.what == what) return s.frame;
    return -1;
  }

  static void ClearSteps() { StepLog().clear(); }
};

}  // namespace marble::enginetest
