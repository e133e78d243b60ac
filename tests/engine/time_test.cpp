// Time: the frame's scaled and real deltas, the time scale, the 0.02 s fixed steps, the target
// frame rate and the deterministic clock the headless runner and the tests run on.

#include <gtest/gtest.h>

#include "app/game_session.h"
#include "tests/engine/engine_fixture.h"

namespace marble::enginetest {
namespace {

class EngineTimeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Open(testing::JsonList({Probed("Clockwatcher")}));
  }
  // Fixed steps taken by one frame of `seconds`.
  int FixedStepsIn(double seconds) {
    const double before = game->clock().fixedTime;
    game->RunFrame(seconds);
    return static_cast<int>(std::lround((game->clock().fixedTime - before) / Time::fixedDeltaTime()));
  }
};

TEST_F(EngineTimeTest, AFramesDeltasFollowTheRealTimeAndTheTimeScale) {
  struct Case {
    double real;
    float scale;
    float delta, unscaled;  // as seen by Update
    double realAdvance;
  };
  const Case cases[] = {
      {1.0 / 60, 1, 1.0f / 60, 1.0f / 60, 1.0 / 60},
      {1.0 / 60, 2, 1.0f / 30, 1.0f / 60, 1.0 / 60},
      {1.0 / 60, 0, 0, 1.0f / 60, 1.0 / 60},
      {0.05, 0.5f, 0.025f, 0.05f, 0.05},
      {1.0, 1, 1.0f / 3, 1.0f / 3, 1.0},  // a stall: game time moves a third of a second at most
      {1.0, 0.5f, 1.0f / 6, 1.0f / 3, 1.0},
      {-0.5, 1, 0, 0, 0},  // a clock that went backwards moves nothing
  };
  float seenDelta = -1, seenUnscaled = -1;
  When("Clockwatcher", "Update", [&](StepProbe&) {
    seenDelta = Time::deltaTime();
    seenUnscaled = Time::unscaledDeltaTime();
  });
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.real << " s at time scale " << c.scale);
    Time::SetTimeScale(c.scale);
    const double time = Time::time(), real = Time::realtimeSinceStartup();
    const long long frame = Time::frameCount();
    game->RunFrame(c.real);
    EXPECT_FLOAT_EQ(seenDelta, c.delta);
    EXPECT_FLOAT_EQ(seenUnscaled, c.unscaled);
    EXPECT_NEAR(Time::time() - time, c.delta, 1e-7);
    EXPECT_NEAR(Time::realtimeSinceStartup() - real, c.realAdvance, 1e-9);
    EXPECT_EQ(Time::frameCount(), frame + 1);
  }
}

TEST_F(EngineTimeTest, TheTimeScaleIsNeverNegative) {
  Time::SetTimeScale(-2);
  EXPECT_EQ(Time::timeScale(), 0);
  Frames(3);
  EXPECT_EQ(Time::time(), 0);
  Time::SetTimeScale(1.5f);
  EXPECT_EQ(Time::timeScale(), 1.5f);
}

TEST_F(EngineTimeTest, ClocksAddUpOverASecondOfFrames) {
  EXPECT_EQ(Time::frameCount(), 0) << "opening the scene is frame 0";
  Frames(60);
  EXPECT_EQ(Time::frameCount(), 60);
  EXPECT_NEAR(Time::time(), 1.0, 1e-5);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-9);
  EXPECT_EQ(Count("Clockwatcher", "Update"), 60);
}

TEST_F(EngineTimeTest, FixedStepsOf2HundredthsFollowTheGameTimeThatHasBuiltUp) {
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  struct Case {
    const char* what;
    double frame;
    float scale;
    std::vector<int> stepsPerFrame;
  };
  const Case cases[] = {
      // Five steps in every six frames: 1/60 s does not always reach the next step.
      {"60 frames a second", 1.0 / 60, 1, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
      {"30 frames a second", 1.0 / 30, 1, {1, 2, 2, 1, 2, 2}},
      {"double speed", 1.0 / 60, 2, {1, 2, 2, 1, 2, 2}},
      {"stopped time", 1.0 / 60, 0, {0, 0, 0, 0}},
      {"a stall, capped at a third of a second", 1.0, 1, {16, 17, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StopGame();
    StartGame();
    Time::SetTimeScale(c.scale);
    std::vector<int> steps;
    for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) steps.push_back(FixedStepsIn(c.frame));
    EXPECT_EQ(steps, c.stepsPerFrame);
  }
}

// The headless runner's clock: one frame lasts one frame at the target rate, 1/60 s without one.
TEST_F(EngineTimeTest, TheDeterministicClockRunsFramesAtTheTargetRate) {
  StopGame();
  app::CommonOptions options;
  options.gameData = data.path();
  options.dataDir = player.path();
  app::GameSession session(options, std::make_unique<SwitchableNetwork>());
  Engine& engine = session.engine();
  EXPECT_EQ(Application::targetFrameRate(), -1) << "no rate asked for";
  EXPECT_DOUBLE_EQ(session.FixedFrameSeconds(), 1.0 / 60);

  struct Case {
    int rate;
    double frameSeconds;
  };
  for (const Case c : {Case{30, 1.0 / 30}, Case{120, 1.0 / 120}, Case{0, 1.0 / 60}, Case{-1, 1.0 / 60}}) {
    SCOPED_TRACE(c.rate);
    Application::SetTargetFrameRate(c.rate);
    EXPECT_DOUBLE_EQ(session.FixedFrameSeconds(), c.frameSeconds);
    const double real = engine.clock().realtime, time = engine.clock().time;
    const long long frame = engine.clock().frame;
    const int frames = static_cast<int>(std::lround(1.0 / c.frameSeconds));
    for (int i = 0; i < frames; ++i) engine.RunFrame(session.FixedFrameSeconds());
    // A second of frames is a second on both clocks, whatever the machine does meanwhile.
    EXPECT_NEAR(engine.clock().realtime - real, 1.0, 1e-9);
    EXPECT_NEAR(engine.clock().time - time, 1.0, 1e-5);
    EXPECT_EQ(engine.clock().frame - frame, frames);
  }
}

}  // namespace
}  // namespace marble::enginetest
