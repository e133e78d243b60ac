// The speed targets, each measured against its floor in the same run:
// - a drawn frame of every shipped level over a bare clear-and-present of the same picture;
// - the longest frame of a drawn play through every level, first frames of levels included;
// - the start to the first drawn frame over the start of a bare SDL2 program;
// - a headless autoplay of every level as game seconds per second of one core.

#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/autoplay_driver.h"
#include "app/game_session.h"
#include "bench/bare_frame.h"
#include "core/game_controller.h"
#include "core/game_data.h"
#include "platform/desktop/game_window.h"
#include "platform/desktop/sdl_libraries.h"

namespace marble {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The painting budget of a frame in a window, which the off-screen pictures here play the part of.
constexpr std::chrono::milliseconds kPaintBudget{20};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The CPU time this thread has used: a frame that waits uses little of it.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

fs::path ShippedData() { return fs::path(MARBLE_SOURCE_DIR) / "data"; }

// The programs run as child processes; a copy elsewhere (an earlier build, to compare against)
// can be named in MARBLE_BENCH_EXECUTABLE and MARBLE_BENCH_FLOOR.
std::string Program(const char* variable, const char* built) {
  const char* named = std::getenv(variable);
  return named && *named ? named : built;
}
std::string Marble() { return Program("MARBLE_BENCH_EXECUTABLE", MARBLE_EXECUTABLE); }
std::string FloorProgram() { return Program("MARBLE_BENCH_FLOOR", MARBLE_FLOOR); }

std::vector<std::string> ShippedLevels() {
  std::ifstream in(ShippedData() / "assets/level_list.json");
  return nlohmann::json::parse(in)["fields"]["entitys"].get<std::vector<std::string>>();
}

class ScratchPlayer {
 public:
  explicit ScratchPlayer(const std::string& what)
      : path_(fs::temp_directory_path() / ("marble-speed-" + what + "-" + std::to_string(::getpid()))) {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ~ScratchPlayer() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  app::CommonOptions options() const {
    app::CommonOptions o;
    o.gameData = ShippedData();
    o.dataDir = path_;
    return o;
  }

 private:
  fs::path path_;
};

// One level of the shipped game on a 540 x 960 off-screen picture, as a player sees it: the game
// scene opened, the level chosen and a second and a half played before measuring.
struct LevelOnScreen {
  LevelOnScreen(const ScratchPlayer& player, int index)
      : window({"bench", 540, 960, false, true}),
        session(player.options(), std::make_unique<engine::SwitchableNetwork>(), 540, 960) {
    window.painter().SetPaintBudget(kPaintBudget);
    session.OpenScene("MainMenu");
    Frame();
    GameController::Instance->ChooseLevel(index);
    for (int i = 0; i < 90; ++i) Frame();
  }
  // Returns the seconds the engine's own frame took, before drawing.
  double Frame() {
    const auto start = Clock::now();
    session.engine().RunFrame(1.0 / 60);
    const auto ran = Clock::now();
    window.Draw(session.engine());
    return Seconds(ran - start);
  }
  desktop::SdlLibraries sdl{false};
  desktop::GameWindow window;
  app::GameSession session;
};

// A game frame and a bare frame, one after the other, so that both see the same machine load.
// `always` draws a frame even when nothing on screen changed, as when a piece moves somewhere;
// otherwise a still screen is left as it is and costs next to nothing.
void BM_DrawnFrameOverFloor(benchmark::State& state, int index, bool always) {
  ScratchPlayer player("frame");
  LevelOnScreen level(player, index);
  level.window.painter().compositor().SetAlwaysDraw(always);
  bench::BareFrame floor;
  double game = 0, bare = 0, redrawn = 0, engineShare = 0;
  const std::size_t madeBefore = level.window.painter().textures().made();
  for (auto _ : state) {
    const auto start = Clock::now();
    engineShare += level.Frame();
    redrawn += static_cast<double>(level.window.painter().compositor().redrawnPixels());
    const auto drawn = Clock::now();
    floor.Draw();
    const auto floored = Clock::now();
    game += Seconds(drawn - start);
    bare += Seconds(floored - drawn);
    state.SetIterationTime(Seconds(drawn - start));
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = bare / frames * 1000;
  state.counters["over_floor"] = game / bare;
  state.counters["redrawn_share"] = redrawn / frames / (540.0 * 960.0);
  state.counters["engine_ms"] = engineShare / frames * 1000;
  state.counters["textures_made_per_frame"] =
      static_cast<double>(level.window.painter().textures().made() - madeBefore) / frames;
}

const bool registeredLevels = [] {
  const std::vector<std::string> levels = ShippedLevels();
  for (std::size_t i = 0; i < levels.size(); ++i)
    for (const bool always : {true, false}) {
      const std::string name =
          std::string(always ? "BM_DrawnFrameOverFloor/" : "BM_IdleFrameOverFloor/") + fs::path(levels[i]).filename().string();
      benchmark::RegisterBenchmark(name.c_str(), BM_DrawnFrameOverFloor, static_cast<int>(i), always)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.5);
    }
  return true;
}();

// Every shipped level played by its walkthrough, every frame drawn: the longest frame (a level's
// first frame, when its textures are painted, is the one to watch) and how many took over 50 ms.
void BM_LongestFrameThroughEveryLevel(benchmark::State& state) {
  const std::vector<std::string> levels = ShippedLevels();
  for (auto _ : state) {
    ScratchPlayer player("hitch");
    desktop::SdlLibraries sdl(false);
    desktop::GameWindow window({"bench", 540, 960, false, true});
    window.painter().SetPaintBudget(kPaintBudget);
    app::GameSession session(player.options(), std::make_unique<engine::SwitchableNetwork>(), 540, 960);
    engine::Engine& engine = session.engine();
    std::ostringstream lines;
    app::AutoplayDriver driver(ShippedData(), lines, 0, static_cast<int>(levels.size()) - 1);
    bench::BareFrame floor;
    double longest = 0, longestEngine = 0, longestEngineCpu = 0, total = 0, bare = 0;
    long long frames = 0, overBudget = 0, overInEngine = 0;
    int longestAtLevel = 0;
    const auto start = Clock::now();
    session.OpenScene("MainMenu");
    window.Draw(engine);
    const double opening = Seconds(Clock::now() - start);
    while (driver.BeforeFrame(engine) && engine.clock().realtime < 60.0 * static_cast<double>(levels.size())) {
      const auto before = Clock::now();
      const double cpuBefore = ThreadCpuSeconds();
      engine.RunFrame(1.0 / 60);
      const double engineCpu = ThreadCpuSeconds() - cpuBefore;
      const auto ran = Clock::now();
      window.Draw(engine);
      const auto after = Clock::now();
      floor.Draw();
      bare += Seconds(Clock::now() - after);
      const double frame = Seconds(after - before), engineShare = Seconds(ran - before);
      total += frame;
      ++frames;
      if (frame > 0.050) ++overBudget;
      // Whether the engine's frame (a level spawned, a scene opened) or the drawing took the time.
      if (frame > 0.050 && engineShare > frame / 2) ++overInEngine;
      if (frame > longest) {
        longest = frame;
        longestEngine = engineShare;
        longestEngineCpu = engineCpu;
        longestAtLevel = GameData::HighestQuizText;
      }
    }
    if (!driver.AllWon()) state.SkipWithError(("a walkthrough did not win its level: " + lines.str()).c_str());
    state.counters["opening_ms"] = opening * 1000;
    state.counters["longest_frame_ms"] = longest * 1000;
    state.counters["longest_at_level"] = longestAtLevel;
    state.counters["longest_engine_ms"] = longestEngine * 1000;
    // Far below the engine's share when the frame waited (for the disk, when progress is saved).
    state.counters["longest_engine_cpu_ms"] = longestEngineCpu * 1000;
    state.counters["frames_over_50ms"] = static_cast<double>(overBudget);
    state.counters["over_50ms_in_engine"] = static_cast<double>(overInEngine);
    state.counters["mean_frame_ms"] = total / static_cast<double>(frames) * 1000;
    state.counters["mean_over_floor"] = total / bare;
  }
}
BENCHMARK(BM_LongestFrameThroughEveryLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

// Runs a command in a child process, its output thrown away, pinned to one core when asked.
// Returns the wall time and fills in the child's CPU seconds.
double RunChild(const std::vector<std::string>& args, bool oneCore, double* cpuSeconds, bool* ok) {
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (oneCore) {
      cpu_set_t cores;
      CPU_ZERO(&cores);
      CPU_SET(sched_getcpu(), &cores);
      sched_setaffinity(0, sizeof cores, &cores);
    }
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double wall = Seconds(Clock::now() - start);
  if (cpuSeconds)
    *cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return wall;
}

// From starting `marble` to its first frame drawn and written as a picture, against starting a
// bare SDL2 program that clears and presents one frame; the two alternate.
void BM_StartOverFloor(benchmark::State& state) {
  ScratchPlayer player("start");
  const fs::path picture = fs::temp_directory_path() / ("marble-speed-first-" + std::to_string(::getpid()) + ".png");
  double game = 0, bare = 0;
  for (auto _ : state) {
    bool ok = false;
    const double started = RunChild({Marble(), "play", "--screenshot", picture.string(), "--after", "0",
                                     "--game-data", ShippedData().string(), "--data-dir",
                                     (fs::temp_directory_path() / ("marble-speed-start-" + std::to_string(::getpid()))).string()},
                                    false, nullptr, &ok);
    if (!ok) state.SkipWithError("marble play --screenshot failed");
    const double floorStarted = RunChild({FloorProgram()}, false, nullptr, &ok);
    if (!ok) state.SkipWithError("the bare program failed");
    game += started;
    bare += floorStarted;
    state.SetIterationTime(started);
  }
  std::error_code ignored;
  fs::remove(picture, ignored);
  state.counters["floor_ms"] = bare / static_cast<double>(state.iterations()) * 1000;
  state.counters["over_floor"] = game / bare;
}
BENCHMARK(BM_StartOverFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The game time a headless autoplay of every level covers: the clock is deterministic, so one
// run in this process tells it.
double AutoplayGameSeconds() {
  ScratchPlayer player("gametime");
  app::GameSession session(player.options(), std::make_unique<engine::SwitchableNetwork>());
  engine::Engine& engine = session.engine();
  std::ostringstream lines;
  app::AutoplayDriver driver(ShippedData(), lines, 0, static_cast<int>(ShippedLevels().size()) - 1);
  session.OpenScene("MainMenu");
  while (driver.BeforeFrame(engine) && engine.clock().realtime < 3600) engine.RunFrame(session.FixedFrameSeconds());
  return engine.clock().realtime;
}

// `marble autoplay` of every shipped level in a child process on one core, from exec to exit:
// game seconds per second of the core's time and of the wall clock, and that rate over the
// target's 2000. An earlier build named in MARBLE_BENCH_BASELINE runs before each run of this
// one, so both see the same load.
void BM_HeadlessAutoplayRate(benchmark::State& state) {
  constexpr double kTargetRate = 2000;
  const double gameSeconds = AutoplayGameSeconds();
  const std::string baseline = Program("MARBLE_BENCH_BASELINE", "");
  const auto autoplay = [&](const std::string& program, double& wall, double& cpu) {
    double used = 0;
    bool ok = false;
    wall += RunChild({program, "autoplay", "--game-data", ShippedData().string()}, true, &used, &ok);
    if (!ok) state.SkipWithError((program + " autoplay did not win every level").c_str());
    cpu += used;
  };
  double cpu = 0, wall = 0, baselineCpu = 0, baselineWall = 0;
  for (auto _ : state) {
    if (!baseline.empty()) autoplay(baseline, baselineWall, baselineCpu);
    autoplay(Marble(), wall, cpu);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["levels"] = static_cast<double>(ShippedLevels().size());
  state.counters["game_seconds"] = gameSeconds;
  state.counters["wall_ms"] = wall / runs * 1000;
  state.counters["cpu_ms"] = cpu / runs * 1000;
  state.counters["times_real_time_wall"] = gameSeconds * runs / wall;
  state.counters["times_real_time_cpu"] = gameSeconds * runs / cpu;
  state.counters["over_target_wall"] = gameSeconds * runs / wall / kTargetRate;
  if (baseline.empty()) return;
  state.counters["baseline_wall_ms"] = baselineWall / runs * 1000;
  state.counters["baseline_times_real_time_wall"] = gameSeconds * runs / baselineWall;
  state.counters["baseline_times_real_time_cpu"] = gameSeconds * runs / baselineCpu;
}
BENCHMARK(BM_HeadlessAutoplayRate)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace marble
