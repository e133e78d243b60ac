// Deferred calls by name: Invoke(name, seconds) in scaled game time, cancelling, and the errors.

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace marble::enginetest {
namespace {

// Its methods count their own calls, so a test can tell whether, how often and in which frame a
// deferred call ran. The two scene objects carrying it, Bell and Tower, show that calls belong to
// one component and not to a name shared by all.
class Caller : public Component {
 public:
  // Only methods listed here can be called by name. Say is listed on purpose, so that it is
  // refused for its argument and not as an unknown name.
  static void Reflect(Reflector<Caller>& r) {
    r.method("Ring", &Caller::Ring)
        .method("Chime", &Caller::Chime)
        .method("Again", &Caller::Again)
        .method("Boom", &Caller::Boom)
        .method("Say", &Caller::Say);
  }
  void Ring() {
    ++rings;
    ringFrames.push_back(Time::frameCount());
    ringTime = Time::time();
  }
  void Chime() { ++chimes; }
  void Again() {
    ++rings;
    // Schedules the next call from inside the running one, which must not be served again in the
    // same frame when the delay is 0.
    Invoke("Again", againAfter);
  }
  void Boom() {
    ++booms;
    throw EngineError("the bell cracked");
  }
  void Say(std::int32_t) {}

  // Update asks for this call when it is set, as game code would.
  std::string callFromUpdate;
  void Update() override {
    // The string is emptied before Invoke runs, so the request is made once even when Invoke
    // throws, and later frames stay quiet.
    if (!callFromUpdate.empty()) Invoke(std::exchange(callFromUpdate, {}), 0);
  }

  int rings = 0, chimes = 0, booms = 0;
  std::vector<long long> ringFrames;
  double ringTime = -1;
  double againAfter = 0;
};
MARBLE_COMPONENT(Caller)

class EngineInvokeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // An empty scene for the test that loads another one.
    WriteScene("Other", "[]");
    Open(R"([{"name": "Bell", "components": [{"type": "Caller"}]}, {"name": "Tower", "components": [{"type": "Caller"}]}])");
  }
  // Looked up afresh on each call, so it still works after a test opens its scene again, and it
  // finds Bell while inactive too.
  Caller& bell() { return Get<Caller>("Bell"); }
};

TEST_F(EngineInvokeTest, ACallRunsInTheFirstFrameWhoseGameTimeReachedIt) {
  bell().Invoke("Ring", 0.1);
  EXPECT_TRUE(bell().IsInvoking("Ring"));
  Frames(5);
  EXPECT_EQ(bell().rings, 0);
  // Extra frames after the call is due show that it runs once and does not repeat.
  Frames(5);
  EXPECT_EQ(bell().ringFrames, (std::vector<long long>{6})) << "0.1 s at 60 frames a second";
  // The small allowance covers rounding when six frame steps are added up to 0.1.
  EXPECT_GE(bell().ringTime, 0.1 - 1e-6);
  EXPECT_FALSE(bell().IsInvoking("Ring"));
}

TEST_F(EngineInvokeTest, CallsFollowScaledGameTime) {
  struct Case {
    float scale;
    int framesBeforeCall;  // at 60 frames a second, for a call 0.1 s away
  };
  // The expected count is 0.1 * 60 / scale, so scale 2 gives 3 frames and scale 0.5 gives 12.
  for (const Case c : {Case{1, 6}, Case{2, 3}, Case{0.5f, 12}}) {
    SCOPED_TRACE(c.scale);
    Time::SetTimeScale(c.scale);
    Caller& caller = bell();
    caller.ringFrames.clear();
    // All rows share one running game, so frames are counted from here and not from zero.
    const long long from = game->clock().frame;
    caller.Invoke("Ring", 0.1);
    Frames(20);
    ASSERT_EQ(caller.ringFrames.size(), 1u);
    EXPECT_EQ(caller.ringFrames[0] - from, c.framesBeforeCall);
  }
}

TEST_F(EngineInvokeTest, TimeScaleZeroHoldsCallsUntilTimeMovesAgain) {
  Time::SetTimeScale(0);
  bell().Invoke("Ring", 0.05);
  bell().Invoke("Chime", 0);
  Frames(120);
  EXPECT_EQ(bell().rings, 0);
  EXPECT_EQ(bell().chimes, 1) << "a call with no delay is already due";
  Time::SetTimeScale(1);
  // 0.05 s takes 3 frames at 60 a second, so the 120 held frames counted for nothing.
  Frames(3);
  EXPECT_EQ(bell().rings, 1);
}

TEST_F(EngineInvokeTest, CallsSurviveDeactivationAndDisablingButEndWithDestruction) {
  bell().Invoke("Ring", 0.05);
  ObjectAt("Bell").SetActive(false);
  Get<Caller>("Tower").Invoke("Ring", 0.05);
  Get<Caller>("Tower").set_enabled(false);
  Frames(5);
  EXPECT_EQ(bell().rings, 1);
  EXPECT_EQ(Get<Caller>("Tower").rings, 1);

  // Destroying the object or only the component ends the call.
  Open(R"([{"name": "Bell", "components": [{"type": "Caller"}]}, {"name": "Tower", "components": [{"type": "Caller"}]}])");
  // Boom is used because a destroyed component can no longer be asked for its counts, whereas a
  // call that still ran would leave an error in the log.
  bell().Invoke("Boom", 0.05);
  Get<Caller>("Tower").Invoke("Boom", 0.05);
  Destroy(ObjectAt("Bell"));
  Destroy(Get<Caller>("Tower"));
  Frames(10);
  // front() is evaluated only when the check fails, and then the list is not empty.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(EngineInvokeTest, CancellingOneNameOrAllOfThem) {
  Caller& caller = bell();
  caller.Invoke("Ring", 0.1);
  caller.Invoke("Ring", 0.2);
  caller.Invoke("Chime", 0.1);
  Get<Caller>("Tower").Invoke("Ring", 0.1);
  // One cancel drops both pending Ring calls, the one at 0.1 s and the one at 0.2 s.
  caller.CancelInvoke("Ring");
  EXPECT_FALSE(caller.IsInvoking("Ring"));
  EXPECT_TRUE(caller.IsInvoking("Chime"));
  EXPECT_TRUE(Get<Caller>("Tower").IsInvoking("Ring")) << "another component's calls stay";
  Frames(20);
  EXPECT_EQ(caller.rings, 0);
  EXPECT_EQ(caller.chimes, 1);
  EXPECT_EQ(Get<Caller>("Tower").rings, 1);

  caller.Invoke("Ring", 0.1);
  caller.Invoke("Chime", 0.1);
  caller.CancelInvoke();
  EXPECT_FALSE(caller.IsInvoking("Ring"));
  EXPECT_FALSE(caller.IsInvoking("Chime"));
  Frames(20);
  EXPECT_EQ(caller.rings, 0);
  // Still 1 from the first half: the second Chime was cancelled with the rest.
  EXPECT_EQ(caller.chimes, 1);
}

TEST_F(EngineInvokeTest, ACallCanScheduleItselfAgainForALaterFrame) {
  bell().againAfter = 0;
  bell().Invoke("Again", 0);
  Frames(5);
  EXPECT_EQ(bell().rings, 5) << "once a frame, not over and over in one frame";
  EXPECT_TRUE(bell().IsInvoking("Again"));
  // Removes the call that the fifth ring left pending; otherwise the chain would go on for ever.
  bell().CancelInvoke("Again");
  Frames(5);
  EXPECT_EQ(bell().rings, 5);
}

TEST_F(EngineInvokeTest, UnknownNamesAndMethodsThatTakeAnArgumentAreRefused) {
  EXPECT_THROW(bell().Invoke("Nope", 1), EngineError);
  EXPECT_THROW(bell().Invoke("Say", 1), EngineError);
  // A misspelt name is refused by a cancel or a check too, which would otherwise miss quietly.
  EXPECT_THROW(bell().CancelInvoke("Nope"), EngineError);
  EXPECT_THROW(bell().IsInvoking("Nope"), EngineError);

  // From inside a callback the error is logged for that callback.
  bell().callFromUpdate = "Nope";
  Get<Caller>("Tower").callFromUpdate = "Say";
  Frames(1);
  EXPECT_EQ(Errors(), (Strings{"Invoke: Caller has no method 'Nope' that can be called by name "
                               "[object 'Bell', component 'Caller', step 'Update']",
                               "Invoke: Caller.Say takes an argument [object 'Tower', component 'Caller', step 'Update']"}));
}

TEST_F(EngineInvokeTest, AnErrorInACallIsLoggedUnderTheMethodsName) {
  bell().Invoke("Boom", 0);
  // Due in the same frame as Boom, so it shows that a throwing call does not stop the ones after
  // it.
  bell().Invoke("Ring", 0);
  Frames(1);
  EXPECT_EQ(bell().booms, 1);
  EXPECT_EQ(bell().rings, 1) << "the next call still runs";
  EXPECT_EQ(Errors(), (Strings{"the bell cracked [object 'Bell', component 'Caller', step 'Boom']"}));
}

TEST_F(EngineInvokeTest, AKeptObjectsCallsCarryOverASceneLoad) {
  game->DontDestroyOnLoad(ObjectAt("Bell"));
  Caller& kept = bell();
  kept.Invoke("Ring", 0.2);
  Get<Caller>("Tower").Invoke("Ring", 0.2);
  game->LoadScene("Other");
  // 0.2 s is 12 frames, so both calls would be due well within these 20. Tower is not kept, and
  // its pending call must not cause an error after the load.
  Frames(20);
  EXPECT_EQ(kept.rings, 1);
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace marble::enginetest
