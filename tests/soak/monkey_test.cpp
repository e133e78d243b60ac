// The monkey: a player who does everything at random on every level — presses, drags and lets go
// anywhere, taps whatever button is showing, switches focus, pauses and the network — while the
// sanitizers watch. It passes when the game never crashes, never leaks, never lets an exception
// escape and never sticks in a frame.
//
// A short run is part of the suite. A longer one, on demand:
//   MARBLE_SOAK_SEED=7 MARBLE_SOAK_FRAMES=20000 build-sanitize/tests/marble_tests --gtest_filter='Monkey.*'

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

#include "app/game_session.h"
#include "core/util_game.h"
#include "platform/engine.h"
#include "platform/engine/scene_data.h"
#include "tests/support/temp_dir.h"

namespace marble::testing {
namespace {

using engine::Vec2;

long EnvironmentNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// Aborts the run with a message when one frame has not ended within the limit: a loop that never
// ends would otherwise only show as the test runner's time-out.
class FrameWatchdog {
 public:
  explicit FrameWatchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { Watch(); }) {}
  ~FrameWatchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void FrameStarted(long long frame, int level) {
    frame_ = frame;
    level_ = level;
    started_ = std::chrono::steady_clock::now().time_since_epoch().count();
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return done_; })) {
      const auto started = std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(started_.load()));
      if (started_.load() != 0 && std::chrono::steady_clock::now() - started > limit_) {
        std::fprintf(stderr, "monkey: frame %lld of level %d has not ended after %lld s\n", frame_.load(), level_.load(),
                     static_cast<long long>(limit_.count()));
        std::abort();
      }
    }
  }

  std::chrono::seconds limit_;
  std::atomic<long long> frame_{0};
  std::atomic<int> level_{0};
  std::atomic<std::chrono::steady_clock::rep> started_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

class Monkey {
 public:
  Monkey(engine::Engine& engine, engine::SwitchableNetwork& network, std::uint32_t seed)
      : engine_(engine), network_(network), random_(seed) {}

  // One frame of mischief, then the frame itself.
  void Step(double frameSeconds) {
    const int roll = Roll(100);
    if (held_) {
      if (roll < 70) engine_.PointerMove(Jitter(engine_.pointerPosition()));
      else engine_.PointerUp(engine_.pointerPosition());
      held_ = roll < 70;
    } else if (roll < 35) {
      engine_.PointerDown(Roll(3) == 0 ? AnyPoint() : SomethingTouchable());
      held_ = true;
    } else if (roll < 45) {
      TapAButton();
    } else if (roll == 45) {
      engine_.SetFocus(false);
      engine_.SetFocus(true);
    } else if (roll == 46) {
      paused_ = !paused_;
      engine_.SetPause(paused_);
    } else if (roll == 47) {
      online_ = !online_;
      network_.SetOnline(online_);
    }
    engine_.RunFrame(frameSeconds);
  }

  // Back to a state a player can go on from: finger up, game in front, network on.
  void Settle() {
    if (held_) engine_.PointerUp(engine_.pointerPosition());
    if (paused_) engine_.SetPause(false);
    network_.SetOnline(true);
    held_ = paused_ = false;
    online_ = true;
  }

 private:
  int Roll(int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(random_); }

  Vec2 AnyPoint() {
    return {static_cast<float>(Roll(engine::Screen::width())), static_cast<float>(Roll(engine::Screen::height()))};
  }

  Vec2 Jitter(Vec2 at) {
    return {at.x + static_cast<float>(Roll(121) - 60), at.y + static_cast<float>(Roll(121) - 60)};
  }

  // A piece, a target or anything else that takes touches, seen through the main camera.
  Vec2 SomethingTouchable() {
    const auto colliders = engine_.FindObjectsOfType<engine::Collider2D>();
    engine::Camera* camera = engine::Camera::main();
    if (colliders.empty() || camera == nullptr) return AnyPoint();
    const engine::Collider2D* chosen = colliders[static_cast<std::size_t>(Roll(static_cast<int>(colliders.size())))];
    const engine::Vec3 screen = camera->WorldToScreenPoint(chosen->gameObject().transform().position());
    return {screen.x, screen.y};
  }

  void TapAButton() {
    std::vector<engine::Button*> showing;
    for (engine::Button* button : engine_.FindObjectsOfType<engine::Button>())
      if (button->gameObject().activeInHierarchy()) showing.push_back(button);
    if (showing.empty()) return;
    const Vec2 centre = showing[static_cast<std::size_t>(Roll(static_cast<int>(showing.size())))]->CenterOnScreen();
    engine_.PointerDown(centre);
    engine_.PointerUp(centre);
  }

  engine::Engine& engine_;
  engine::SwitchableNetwork& network_;
  std::mt19937 random_;
  bool held_ = false, paused_ = false, online_ = true;
};

std::size_t ShippedLevelCount() {
  const engine::Json list = engine::ReadJsonFile(std::filesystem::path(MARBLE_GAME_DATA_DIR) / "assets/level_list.json",
                                                 "assets/level_list.json");
  return list.at("fields").at("entitys").size();
}

TEST(Monkey, EveryLevelSurvivesAPlayerWhoDoesEverythingAtRandom) {
  const auto seed = static_cast<std::uint32_t>(EnvironmentNumber("MARBLE_SOAK_SEED", 1));
  const long framesPerLevel = EnvironmentNumber("MARBLE_SOAK_FRAMES", 240);
  SCOPED_TRACE("seed " + std::to_string(seed) + " (MARBLE_SOAK_SEED), " + std::to_string(framesPerLevel) +
               " frames a level (MARBLE_SOAK_FRAMES)");
  TempDir player;
  app::CommonOptions options;
  options.gameData = MARBLE_GAME_DATA_DIR;
  options.dataDir = player.path();
  options.seed = seed;
  auto network = std::make_unique<engine::SwitchableNetwork>();
  engine::SwitchableNetwork& switchable = *network;
  app::GameSession session(options, std::move(network));
  engine::Engine& engine = session.engine();
  Monkey monkey(engine, switchable, seed);
  FrameWatchdog watchdog(std::chrono::seconds(30));

  const std::size_t levels = ShippedLevelCount();
  ASSERT_GT(levels, 0u);
  for (std::size_t level = 0; level < levels; ++level) {
    // Each level as a player would come back to it: stored, then the game scene opened anew.
    UtilGame::SetDataInt("HighestQuiz", static_cast<std::int32_t>(level), "none");
    UtilGame::SetDataInt("HighestQuizText", static_cast<std::int32_t>(level) + 1, "none");
    engine.OpenScene("MainMenu");
    for (long frame = 0; frame < framesPerLevel; ++frame) {
      watchdog.FrameStarted(engine.clock().frame, static_cast<int>(level));
      ASSERT_NO_THROW(monkey.Step(session.FixedFrameSeconds())) << "level " << level << ", frame " << frame;
    }
    monkey.Settle();
  }
}

}  // namespace
}  // namespace marble::testing
