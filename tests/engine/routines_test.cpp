// Routines: what each wait waits for, and every way a routine ends, including from inside itself.

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace marble::enginetest {
namespace {

// Every mark of every runner, kept here too so that a test can read them after a runner is gone.
std::vector<std::string>& AllMarks() {
  // A static outlives both runners and tests, so it has to be cleared before each use; SetUp and
  // the self-ending test do that.
  static std::vector<std::string> marks;
  return marks;
}

// Marks count frames from here: the frame the test opened its runners in.
long long& FirstFrame() {
  // Returned by reference so that OpenRunners can assign it, which restarts the count for the
  // marks that follow.
  static long long frame = 0;
  return frame;
}

class Runner : public Component {
 public:
  // "what@frame", in the order the routines got there.
  std::vector<std::string> marks;
  // With runners opened in frame 120, a mark made in frame 123 reads "what@3". It goes into the
  // runner's own list first and is then copied to the shared one.
  void Mark(const std::string& what) {
    marks.push_back(what + "@" + std::to_string(Time::frameCount() - FirstFrame()));
    AllMarks().push_back(marks.back());
  }

  // The name is taken by value because the coroutine keeps its parameters across waits; a
  // reference to the caller's temporary would dangle after the first one.
  Routine Steps(std::string name) {
    Mark(name + " begins");
    co_await NextFrame{};
    Mark(name + " one");
    co_await NextFrame{};
    Mark(name + " two");
  }
  // Never ends by itself, so its last mark tells in which frame something else ended it. The mark
  // comes before the wait, which puts the first one in the starting frame.
  Routine Ticks(std::string name) {
    for (;;) {
      Mark(name);
      co_await NextFrame{};
    }
  }
  // The co_return makes this a coroutine although it never waits, so it is already over when
  // StartCoroutine returns.
  Routine Instant() {
    Mark("instant");
    co_return;
  }
  Routine Seconds(double seconds) {
    co_await WaitForSeconds(seconds);
    Mark("seconds");
  }
  Routine Milliseconds(double milliseconds) {
    co_await WaitForMilliseconds(milliseconds);
    Mark("milliseconds");
  }
  Routine Until(std::function<bool()> condition) {
    co_await WaitUntil(std::move(condition));
    Mark("until");
  }
  // Holding a shared_ptr by value keeps the operation alive for as long as the routine waits on
  // it.
  Routine Await(std::shared_ptr<const AsyncOperation> operation) {
    co_await WaitFor(std::move(operation));
    Mark("awaited");
  }
  Routine HideSelf() {
    co_await NextFrame{};
    gameObject().SetActive(false);
    Mark("hidden");  // the body goes on up to its next wait
    co_await NextFrame{};
    Mark("never");
  }
  // This runs inside StartCoroutine, so the object is hidden before the caller has received a
  // handle.
  Routine HideSelfAtOnce() {
    gameObject().SetActive(false);
    Mark("hidden at once");
    co_await NextFrame{};
    Mark("never");
  }
  // The mark after Destroy still uses this component, so destruction may not free it while the
  // body is running.
  Routine DestroySelf() {
    co_await NextFrame{};
    Destroy(gameObject());
    Mark("destroying");
    co_await NextFrame{};
    Mark("never");
  }
  // The first wait is needed: the handle in self is assigned only after StartCoroutine returns, so
  // stopping by handle before any wait would use an unset one.
  Routine StopSelf(bool all) {
    co_await NextFrame{};
    if (all)
      StopAllCoroutines();
    else
      StopCoroutine(self);
    Mark("stopping");
    co_await NextFrame{};
    Mark("never");
  }
  // The condition hides the object and then reports success. Being ended has to win over the
  // satisfied wait, so the mark is never reached.
  Routine HideSelfWhileWaiting() {
    co_await WaitUntil([this] {
      gameObject().SetActive(false);
      return true;
    });
    Mark("never");
  }
  // Waiting a frame first makes the exception arise while the engine is resuming routines, not
  // inside the test's own StartCoroutine call.
  Routine Fails() {
    co_await NextFrame{};
    throw EngineError("the marble rolled away");
  }
  // The child is started but not awaited, so the two routines go on side by side from here.
  Routine Parent() {
    Mark("parent begins");
    StartCoroutine(Steps("child"));
    Mark("parent goes on");
    co_await NextFrame{};
    Mark("parent one");
  }

  RoutineHandle self;
};
MARBLE_COMPONENT(Runner)

class EngineRoutinesTest : public EngineFixture {
 protected:
  // The base SetUp comes first because the game's clock and scenes are used right after it. The
  // marks are cleared before new runners can add any.
  void SetUp() override {
    EngineFixture::SetUp();
    AllMarks().clear();
    WriteScene("Other", "[]");
    OpenRunners();
  }
  // Gives a test fresh runners whose marks count from 0, and can be called again for each case of
  // a loop. One object carries two runners and has a child with a third, while Bystander stands
  // outside that tree, so tests can tell how far an ending spreads.
  void OpenRunners() {
    FirstFrame() = game->clock().frame;
    Open(R"([{"name": "Runner", "components": [{"type": "Runner"}, {"type": "Runner"}],
              "children": [{"name": "Child", "components": [{"type": "Runner"}]}]},
             {"name": "Bystander", "components": [{"type": "Runner"}]}])");
  }
  Runner& runner() { return Get<Runner>("Runner"); }
  // Get finds the first Runner on the object; the other one is reached by its index in component
  // order.
  Runner& second() { return *ObjectAt("Runner").GetComponents<Runner>()[1]; }
  Runner& child() { return Get<Runner>("Runner/Child"); }
  Runner& bystander() { return Get<Runner>("Bystander"); }
};

TEST_F(EngineRoutinesTest, TheBodyRunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
  Frames(1);
  runner().StartCoroutine(runner().Steps("walk"));
  EXPECT_EQ(runner().marks, (Strings{"walk begins@1"}));
  // One frame more than Steps needs, which shows that a finished routine adds nothing further.
  Frames(3);
  EXPECT_EQ(runner().marks, (Strings{"walk begins@1", "walk one@2", "walk two@3"}));

  // The handle still tests true although the routine has already ended. The mark reads 4 because
  // one frame and then three have run.
  const RoutineHandle done = runner().StartCoroutine(runner().Instant());
  EXPECT_TRUE(done);
  runner().StopCoroutine(done);  // already over: nothing to stop
  EXPECT_EQ(runner().marks.back(), "instant@4");
}

TEST_F(EngineRoutinesTest, ARoutineStartedByARoutineRunsAtOnceInsideIt) {
  runner().StartCoroutine(runner().Parent());
  EXPECT_EQ(runner().marks, (Strings{"parent begins@0", "child begins@0", "parent goes on@0"}));
  Frames(2);
  // In frame 1 the parent comes before the child although the child reached its wait first:
  // routines resume in the order they were started.
  EXPECT_EQ(runner().marks, (Strings{"parent begins@0", "child begins@0", "parent goes on@0", "parent one@1",
                                     "child one@1", "child two@2"}));
}

TEST_F(EngineRoutinesTest, WaitingForSecondsFollowsScaledGameTime) {
  struct Case {
    float scale;
    double seconds;
    int frames;  // at 60 frames a second
  };
  // Each frame adds scale / 60 seconds of game time. At scale 2, half a second takes 15 frames; at
  // scale 0.5, a tenth takes 12. A wait of zero still lasts until the next frame.
  const Case cases[] = {{1, 0.5, 30}, {2, 0.5, 15}, {0.5f, 0.1, 12}, {1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.seconds << " s at time scale " << c.scale);
    OpenRunners();
    Time::SetTimeScale(c.scale);
    runner().StartCoroutine(runner().Seconds(c.seconds));
    // More than the longest case needs, so the exact comparison also shows that the wait ended
    // just once.
    Frames(40);
    EXPECT_EQ(runner().marks, (Strings{"seconds@" + std::to_string(c.frames)}));
  }

  // Stopped time holds the wait until time moves again.
  Time::SetTimeScale(0);
  // The one mark expected during the stopped frames is left from the last case above. At normal
  // speed, 0.05 seconds is then 3 frames.
  runner().StartCoroutine(runner().Seconds(0.05));
  Frames(100);
  EXPECT_EQ(runner().marks.size(), 1u);
  Time::SetTimeScale(1);
  Frames(3);
  EXPECT_EQ(runner().marks.size(), 2u);
}

TEST_F(EngineRoutinesTest, WaitingForMillisecondsFollowsTheRealClockWhateverTheTimeScale) {
  Time::SetTimeScale(0);
  runner().StartCoroutine(runner().Milliseconds(100));
  // Five frames are about 83 ms, short of the 100; the sixth completes it. The time scale of 0 has
  // no part in this.
  Frames(5);
  EXPECT_TRUE(runner().marks.empty());
  Frames(1);
  EXPECT_EQ(runner().marks, (Strings{"milliseconds@6"}));

  // A long frame counts in full on the real clock, though game time only takes a third of a second.
  runner().StartCoroutine(runner().Milliseconds(900));
  // A single frame of 1000 ms covers the 900 ms wait, so the mark lands in frame 7, directly after
  // the six already run.
  game->RunFrame(1.0);
  EXPECT_EQ(runner().marks.back(), "milliseconds@7");
}

TEST_F(EngineRoutinesTest, WaitUntilAsksOnceAFrameAndGoesOnInTheFrameItHolds) {
  int asked = 0;
  bool open = false;
  runner().StartCoroutine(runner().Until([&] {
    ++asked;
    return open;
  }));
  EXPECT_EQ(asked, 0) << "not asked in the frame the wait began";
  Frames(3);
  EXPECT_EQ(asked, 3);
  // The first of the next two frames asks for the fourth time, gets true and makes the mark at
  // once. The second asks no more, so the count stays at 4.
  open = true;
  Frames(2);
  EXPECT_EQ(asked, 4);
  EXPECT_EQ(runner().marks, (Strings{"until@4"}));
}

TEST_F(EngineRoutinesTest, AConditionThatFailsEndsItsRoutineAndIsLogged) {
  Ref<GameObject> gone;
  // The reference is empty, so using it throws inside the condition. The log names the step
  // 'routine condition', whereas an error in a routine's body is logged as 'routine'.
  runner().StartCoroutine(runner().Until([&] { return gone->activeSelf(); }));
  runner().StartCoroutine(runner().Ticks("tick"));
  Frames(2);
  EXPECT_EQ(Errors(), (Strings{"MissingReference: the GameObject reference is empty (never set, or its object was "
                               "destroyed) [object 'Runner', component 'Runner', step 'routine condition']"}));
  // The other routine of the same component ticks on, so an error ends just the routine it
  // happened in.
  EXPECT_EQ(runner().marks, (Strings{"tick@0", "tick@1", "tick@2"}));
}

TEST_F(EngineRoutinesTest, WaitingForAnOperationEndsTheFrameAfterItIsDone) {
  auto done = std::make_shared<AsyncOperation>();
  auto failed = std::make_shared<AsyncOperation>();
  runner().StartCoroutine(runner().Await(done));
  second().StartCoroutine(second().Await(failed));
  Frames(3);
  EXPECT_TRUE(runner().marks.empty());
  // Finished between frames 3 and 4, so both waits end in frame 4.
  done->Finish();
  failed->Finish(true);
  Frames(1);
  EXPECT_EQ(runner().marks, (Strings{"awaited@4"}));
  EXPECT_EQ(second().marks, (Strings{"awaited@4"})) << "a failed operation is over too";
}

TEST_F(EngineRoutinesTest, AKeptObjectsRoutineCanWaitForTheSceneItLoads) {
  // Without this the runner would go with its scene, and its routine could not see the load
  // complete.
  game->DontDestroyOnLoad(ObjectAt("Runner"));
  Runner& kept = runner();
  auto load = game->LoadSceneAsync("Other");
  // Keeps the operation unfinished for as long as the test needs, so the wait can be seen to hold
  // through three frames.
  load->SetAllowSceneActivation(false);
  kept.StartCoroutine(kept.Await(load));
  // This runner is not kept, so its routine is still ticking when the scene change removes it.
  bystander().StartCoroutine(bystander().Ticks("tick"));
  Frames(3);
  EXPECT_TRUE(kept.marks.empty());
  load->SetAllowSceneActivation(true);
  Frames(2);
  EXPECT_EQ(game->activeScene()->name(), "Other");
  EXPECT_EQ(kept.marks, (Strings{"awaited@5"}));
}

// The last mark of one routine, or "gone" with its component.
std::string LastOf(const Ref<Runner>& runner, const std::string& routine) {
  // A Ref to a destroyed component tests false, so its marks are not touched after it is gone.
  if (!runner) return "gone";
  // Searches backwards for the latest mark. The appended @ makes the name match in full, so a name
  // that merely begins the same way is not mistaken for it.
  for (auto it = runner->marks.rbegin(); it != runner->marks.rend(); ++it)
    if (it->starts_with(routine + "@")) return *it;
  return "none";
}

// Every way to end a routine from outside it, and which of the others go on.
TEST_F(EngineRoutinesTest, RoutinesEndWhenStoppedHiddenOrDestroyed) {
  struct Case {
    const char* how;
    std::function<void(RoutineHandle)> end;
    Strings lastMarks;  // the stopped routine, another of its component, the object's other component, its child
  };
  // Everything ends after frame 1 and two more frames follow: an ended routine stays at 1 and a
  // surviving one reaches 3. Hiding the object also ends its child's routine, while destroying one
  // component leaves the object's other component and the child running.
  const Case cases[] = {
      {"stopped by handle", [this](RoutineHandle h) { runner().StopCoroutine(h); },
       {"stopped@1", "sibling@3", "second@3", "child@3"}},
      {"all of the component's", [this](RoutineHandle) { runner().StopAllCoroutines(); },
       {"stopped@1", "sibling@1", "second@3", "child@3"}},
      {"object hidden", [this](RoutineHandle) { ObjectAt("Runner").SetActive(false); },
       {"stopped@1", "sibling@1", "second@1", "child@1"}},
      {"object destroyed", [this](RoutineHandle) { Destroy(ObjectAt("Runner")); }, {"gone", "gone", "gone", "gone"}},
      {"component destroyed", [this](RoutineHandle) { Destroy(runner()); }, {"gone", "gone", "second@3", "child@3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    OpenRunners();
    // Taken before anything ends, because looking the runners up by path no longer works once they
    // are destroyed, whereas a Ref then simply reads as empty.
    const Ref<Runner> first = &runner(), other = &second(), below = &child();
    const RoutineHandle stopped = first->StartCoroutine(first->Ticks("stopped"));
    first->StartCoroutine(first->Ticks("sibling"));
    other->StartCoroutine(other->Ticks("second"));
    below->StartCoroutine(below->Ticks("child"));
    bystander().StartCoroutine(bystander().Ticks("bystander"));
    Frames(1);
    c.end(stopped);
    Frames(2);
    EXPECT_EQ((Strings{LastOf(first, "stopped"), LastOf(first, "sibling"), LastOf(other, "second"),
                       LastOf(below, "child")}),
              c.lastMarks);
    EXPECT_EQ(bystander().marks.back(), "bystander@3");

    // Showing the object again does not bring a routine back.
    if (first && !first->gameObject().activeSelf()) {
      // Only the hidden case gets here. A revived routine would mark frame 4, so a last mark still
      // at 1 shows it stayed ended.
      first->gameObject().SetActive(true);
      Frames(1);
      EXPECT_EQ(LastOf(first, "sibling"), "sibling@1");
      EXPECT_EQ(LastOf(below, "child"), "child@1");
    }
  }
}

TEST_F(EngineRoutinesTest, DisablingTheComponentLeavesItsRoutinesRunning) {
  runner().StartCoroutine(runner().Ticks("tick"));
  runner().set_enabled(false);
  Frames(2);
  EXPECT_EQ(runner().marks.back(), "tick@2");
}

TEST_F(EngineRoutinesTest, ARoutineCanHideOrDestroyItsOwnObjectOrStopItself) {
  // The routine is made from a runner passed in later, because each case opens new runners.
  struct Case {
    const char* how;
    std::function<Routine(Runner&)> routine;
    Strings marks;
  };
  const Case cases[] = {
      {"hides its object", [](Runner& r) { return r.HideSelf(); }, {"hidden@1"}},
      {"hides its object before its first wait", [](Runner& r) { return r.HideSelfAtOnce(); }, {"hidden at once@0"}},
      {"destroys its object", [](Runner& r) { return r.DestroySelf(); }, {"destroying@1"}},
      {"stops itself", [](Runner& r) { return r.StopSelf(false); }, {"stopping@1"}},
      {"stops all of its component's", [](Runner& r) { return r.StopSelf(true); }, {"stopping@1"}},
      {"hides its object from its wait", [](Runner& r) { return r.HideSelfWhileWaiting(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    OpenRunners();
    Runner& r = runner();
    // The shared list is read here instead of the runner's own, since the case that destroys its
    // object takes the runner with it. For the same reason r is not used again once frames have
    // run.
    AllMarks().clear();
    r.self = r.StartCoroutine(c.routine(r));
    // Enough for the expected mark in frame 1 and for the "never" that would follow in frame 2.
    Frames(3);
    EXPECT_EQ(AllMarks(), c.marks);
    EXPECT_TRUE(Errors().empty());
  }
}

TEST_F(EngineRoutinesTest, AnErrorInARoutineEndsItAndIsLogged) {
  runner().StartCoroutine(runner().Fails());
  runner().StartCoroutine(runner().Ticks("tick"));
  // The error occurs in frame 1; the second frame shows that it is logged once and that the
  // neighbouring routine carries on.
  Frames(2);
  EXPECT_EQ(Errors(), (Strings{"the marble rolled away [object 'Runner', component 'Runner', step 'routine']"}));
  EXPECT_EQ(runner().marks.back(), "tick@2");
}

TEST_F(EngineRoutinesTest, ARoutineCannotStartOnAHiddenObject) {
  ObjectAt("Runner").SetActive(false);
  try {
    // Starting throws instead of being ignored. The routine object is created before the refusal,
    // yet none of its body runs.
    runner().StartCoroutine(runner().Ticks("tick"));
    ADD_FAILURE() << "a routine started on a hidden object";
  } catch (const EngineError& e) {
    EXPECT_EQ(std::string(e.what()), "a routine cannot start on 'Runner' because the object is inactive");
  }
  // Showing the object again must not start the refused routine late: nothing was queued for it.
  ObjectAt("Runner").SetActive(true);
  Frames(1);
  EXPECT_TRUE(runner().marks.empty());
}

}  // namespace
}  // namespace marble::enginetest
