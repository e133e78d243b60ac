// When components get their steps: creation, first frame, every frame, enable and disable,
// destruction, focus and pause.

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace marble::enginetest {
namespace {


class EngineLifecycleTest : public EngineFixture {};

TEST_F(EngineLifecycleTest, OpeningASceneWakesEveryObjectBeforeTheFirstFrame) {
  // A's Awake leaves a mark that B's Awake reads through its reference.
  int seenByB = -1;
  // The mark of 7 differs from the -1 that seenByB starts with, so a hook that never ran cannot
  // pass for a correct order.
  When("A", "Awake", [](StepProbe& a) { a.count = 7; });
  When("B", "Awake", [&](StepProbe& b) { seenByB = b.peer->count; });
  Open(R"([
    {"name": "A", "id": "a", "components": [{"type": "StepProbe"}], "children": [)" + Probed("A1") + R"(]},
    {"name": "B", "components": [{"type": "StepProbe", "fields": {"peer": "a"}}]}
  ])");

  EXPECT_EQ(seenByB, 7);
  // Waking goes depth first: a parent, its children, then the next root. Each probe gets Awake and
  // OnEnable together before the next one wakes, so A's mark is set when B looks.
  EXPECT_EQ(Steps(), (Strings{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake", "B.OnEnable"}));
  for (const Step& s : StepLog()) EXPECT_EQ(s.frame, 0) << s.who << "." << s.what;

  ClearSteps();
  Frames(1);
  // Every first-frame step of the scene comes before any per-frame step.
  EXPECT_EQ(Steps(true), (Strings{"A.Start", "A1.Start", "B.Start", "A.Update", "A1.Update", "B.Update"}));
  Frames(2);
  EXPECT_EQ(Count("A", "Start"), 1);
  // One frame above and two here make three updates, against a single Start.
  EXPECT_EQ(Count("A", "Update"), 3);
  EXPECT_EQ(Count("A", "Awake"), 0) << "no second Awake";
}

// Every way a component comes to life during a frame: it gets its creation steps at once, no
// per-frame step in that frame, and Start at the beginning of the next one, before its Update.
TEST_F(EngineLifecycleTest, ComponentsArrivingDuringAFrameStartAtTheBeginningOfTheNext) {
  data.Write("templates/newcomer.json", R"({"template": )" + Probed("Newcomer") + "}");
  // One way of coming to life: bring does it, who names the probe to watch, and firstSteps is what
  // that probe gets in the same frame. The enabled case has no Awake there, because a disabled
  // component on an active object already woke when the scene opened.
  struct Arrival {
    const char* how;
    const char* who;
    std::function<void()> bring;
    std::vector<std::string> firstSteps;
  };
  const std::vector<Arrival> arrivals = {
      {"instantiated", "Newcomer",
       [this] { game->Instantiate(game->assets().Load<Prefab>("templates/newcomer")->root()); },
       {"Awake", "OnEnable"}},
      {"activated", "Sleeper", [this] { ObjectAt("Sleeper").SetActive(true); }, {"Awake", "OnEnable"}},
      {"enabled", "Off", [this] { Probe("Off").set_enabled(true); }, {"OnEnable"}},
      {"added", "Bare", [this] { ObjectAt("Bare").AddComponent<StepProbe>(); }, {"Awake", "OnEnable"}},
  };
  for (const Arrival& arrival : arrivals) {
    SCOPED_TRACE(arrival.how);
    Open(testing::JsonList({Probed("Driver"), Probed("Sleeper", R"("active": false)"),
                            R"({"name": "Off", "components": [{"type": "StepProbe", "enabled": false}]})", R"({"name": "Bare"})"}));
    // Frames are counted from this opening, since the scene is opened again for each arrival and
    // the clock need not stand at 0.
    const long long opened = game->clock().frame;
    When("Driver", "Update", [&](StepProbe&) {
      // Driver updates in all three frames, but the arrival must happen once. Without this test a
      // new object or component would be brought in each time.
      if (Engine::Current().clock().frame == opened + 1) arrival.bring();
    });
    ClearSteps();
    Frames(3);

    std::vector<std::string> inFirstFrame, inSecondFrame;
    // The log also holds steps of the other probes, so it is filtered by name and then split by
    // frame. The third frame is left to the Start count below, which covers all three.
    for (const Step& s : StepLog()) {
      if (s.who != arrival.who) continue;
      if (s.frame == opened + 1) inFirstFrame.push_back(s.what);
      if (s.frame == opened + 2) inSecondFrame.push_back(s.what);
    }
    EXPECT_EQ(inFirstFrame, arrival.firstSteps);
    EXPECT_EQ(inSecondFrame, (Strings{"Start", "Update"}));
    EXPECT_EQ(Count(arrival.who, "Start"), 1);
    // The hook holds references to arrival and opened, which end with this pass. Left in place, it
    // would run in the next pass with both gone.
    StepHooks().clear();
  }
}

TEST_F(EngineLifecycleTest, InactiveObjectsWakeAtTheirFirstActivationOnly) {
  Open(R"([{"name": "Box", "active": false, "components": [{"type": "StepProbe"}], "children": [)" + Probed("Lid") +
       ", " + Probed("Hidden", R"("active": false)") + "]}]");
  Frames(2);
  EXPECT_EQ(Steps(true), Strings{});

  GameObject& box = ObjectAt("Box");
  box.SetActive(true);
  // These steps come within SetActive, before another frame runs. Hidden is absent because its own
  // flag is still false.
  EXPECT_EQ(Steps(), (Strings{"Box.Awake", "Box.OnEnable", "Lid.Awake", "Lid.OnEnable"}));
  EXPECT_TRUE(ObjectAt("Box/Lid").activeInHierarchy());
  EXPECT_FALSE(ObjectAt("Box/Hidden").activeInHierarchy()) << "its own flag still holds it back";
  // This frame uses up Start and the first Update, so the second showing below can prove that
  // Start does not come again.
  Frames(1);

  ClearSteps();
  box.SetActive(false);
  Frames(2);
  box.SetActive(true);
  Frames(1);
  EXPECT_EQ(Steps(true), (Strings{"Box.OnDisable", "Lid.OnDisable", "Box.OnEnable", "Lid.OnEnable",
                                       "Box.Update", "Lid.Update"}))
      << "no second Awake or Start, and no steps while inactive";
}

TEST_F(EngineLifecycleTest, DisabledComponentOnAnActiveObjectAwakesButGetsNothingElseUntilEnabled) {
  Open(R"([{"name": "Off", "components": [{"type": "StepProbe", "enabled": false}]}])");
  StepProbe& off = Probe("Off");
  // Focus and pause are changed while the probe is disabled, so the expected list, with Awake
  // alone, also shows that it is not told of either.
  game->SetFocus(false);
  game->SetPause(true);
  Frames(3);
  EXPECT_EQ(Steps(true), (Strings{"Off.Awake"}));
  EXPECT_FALSE(off.isActiveAndEnabled());

  off.set_enabled(true);
  EXPECT_TRUE(off.isActiveAndEnabled());
  // The pause set above is still on, yet this frame gives Start and Update: SetPause does not hold
  // back frames that are run.
  Frames(1);
  off.set_enabled(false);
  Frames(2);
  EXPECT_EQ(Steps(true), (Strings{"Off.Awake", "Off.OnEnable", "Off.Start", "Off.Update", "Off.OnDisable"}));
}

// The enabled flag of a component on a hidden object only counts once the object is shown.
TEST_F(EngineLifecycleTest, EnablingOnAHiddenObjectWaitsForItsActivation) {
  // The flag from the data and the flag set while hidden are varied separately. The outcome
  // follows the later one: true then false wakes without OnEnable.
  struct Case {
    bool enabledInData, enabledWhileHidden;
    Strings onShowing;
  };
  const Case cases[] = {
      {true, false, {"Awake"}},
      {false, true, {"Awake", "OnEnable"}},
      {true, true, {"Awake", "OnEnable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "enabled in data " << c.enabledInData << ", then " << c.enabledWhileHidden);
    Open(std::string(R"([{"name": "Hidden", "active": false, "components": [{"type": "StepProbe", "enabled": )") +
         (c.enabledInData ? "true" : "false") + "}]}]");
    ClearSteps();
    // Must come before the showing: the flag is stored, and no step follows until the object
    // becomes active.
    Probe("Hidden").set_enabled(c.enabledWhileHidden);
    EXPECT_EQ(StepsOf("Hidden"), Strings{});
    ObjectAt("Hidden").SetActive(true);
    EXPECT_EQ(StepsOf("Hidden"), c.onShowing);
  }
}

TEST_F(EngineLifecycleTest, AnAwakeThatHidesItsOwnObjectHoldsBackTheRestOfIt) {
  When("First", "Awake", [](StepProbe& self) { self.gameObject().SetActive(false); });
  // Both probes sit on one object, so the label tells them apart in the hooks and in the log.
  Open(R"([{"name": "Pair", "components": [{"type": "StepProbe", "fields": {"label": "First"}},
                                            {"type": "StepProbe", "fields": {"label": "Second"}}]}])");
  // Hiding takes effect within the waking pass: First does not reach its OnEnable, and Second does
  // not even wake.
  EXPECT_EQ(Steps(), (Strings{"First.Awake"}));

  StepHooks().clear();
  ObjectAt("Pair").SetActive(true);
  // The log was not cleared, so First.Awake here is the one from the opening. Showing the object
  // adds only the three steps that were held back.
  EXPECT_EQ(Steps(), (Strings{"First.Awake", "First.OnEnable", "Second.Awake", "Second.OnEnable"}));
}

TEST_F(EngineLifecycleTest, FocusAndPauseReachLiveComponentsAtOnce) {
  Open(testing::JsonList({Probed("Live"), Probed("Hidden", R"("active": false)"),
                          R"({"name": "Off", "components": [{"type": "StepProbe", "enabled": false}]})"}));
  // Drops the opening steps, among them the Awake of the disabled probe, so the list below holds
  // just focus and pause.
  ClearSteps();
  game->SetFocus(false);
  game->SetPause(true);
  game->SetPause(false);
  game->SetFocus(true);
  EXPECT_EQ(Steps(), (Strings{"Live.Focus(false)", "Live.Pause(true)", "Live.Pause(false)", "Live.Focus(true)"}));

  // A component that was live and then hidden hears nothing either.
  ObjectAt("Live").SetActive(false);
  ClearSteps();
  // Focus was given back above, so this is a real change that a live component would hear.
  game->SetFocus(false);
  EXPECT_EQ(Steps(), Strings{});
}

TEST_F(EngineLifecycleTest, QuittingTearsDownEveryAwakeComponent) {
  Open(testing::JsonList({Probed("Scene"), Probed("Kept"), Probed("NeverShown", R"("active": false)")}));
  game->DontDestroyOnLoad(ObjectAt("Kept"));
  Frames(1);
  ClearSteps();
  StopGame();
  // The open scene goes first, the kept one after it. NeverShown never woke, so it gets no
  // OnDestroy.
  EXPECT_EQ(Steps(), (Strings{"Scene.OnDisable", "Scene.OnDestroy", "Kept.OnDisable", "Kept.OnDestroy"}));
}

}  // namespace
}  // namespace marble::enginetest
