// The desktop front end at work: a frame of the game screen with drawing included (software
// renderer, off-screen), the time from starting the program to its first drawn frame, and the
// peak memory of plays with every frame drawn, off-screen and in a window.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/autoplay_driver.h"
#include "app/game_session.h"
#include "bench/allocation_counter.h"
#include "core/game_controller.h"
#include "core/game_data.h"
#include "platform/desktop/game_window.h"
#include "platform/desktop/sdl_libraries.h"
#include "ui/ui_controller.h"

namespace marble {
namespace {

namespace fs = std::filesystem;

// The shipped game data with the first test level three times over, and a player folder.
class DesktopBenchData {
 public:
  DesktopBenchData() {
    root_ = fs::temp_directory_path() / ("marble-desktop-bench-" + std::to_string(::getpid()));
    fs::create_directories(root_);
    fs::copy(fs::path(MARBLE_SOURCE_DIR) / "data", game(), fs::copy_options::recursive);
    fs::copy(fs::path(MARBLE_SOURCE_DIR) / "tests/desktop/level_one", game(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    nlohmann::json list = {{"asset", "DataLevel"},
                           {"fields", {{"entitys", {"levels/level_one", "levels/level_one", "levels/level_one"}}}}};
    std::ofstream(game() / "assets/level_list.json") << list.dump();
    std::ifstream in(game() / "texts/questions.json");
    nlohmann::json questions = nlohmann::json::parse(in);
    auto& rows = questions["fields"]["quests"];
    rows.push_back(rows[0]);
    rows.push_back(rows[0]);
    std::ofstream(game() / "texts/questions.json") << questions.dump();
  }
  ~DesktopBenchData() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  fs::path game() const { return root_ / "game"; }
  fs::path player() const { return root_ / "player"; }

  app::CommonOptions options() const {
    app::CommonOptions o;
    o.gameData = game();
    o.dataDir = player();
    return o;
  }

 private:
  fs::path root_;
};

// The game screen of level 1 in a 540 x 960 off-screen window, past the first second.
struct DrawnGame {
  explicit DrawnGame(const DesktopBenchData& data)
      : window({"bench", 540, 960, false, true}), session(data.options(), nullptr, 540, 960) {
    session.engine().OpenScene("MainMenu");
    for (int i = 0; i < 60; ++i) Frame();
  }
  void Frame() {
    session.engine().RunFrame(1.0 / 60);
    window.Draw(session.engine());
  }
  desktop::SdlLibraries sdl{false};
  desktop::GameWindow window;
  app::GameSession session;
};

void BM_FrameDrawnWhileALevelIdles(benchmark::State& state) {
  DesktopBenchData data;
  DrawnGame game(data);
  const long long before = bench::AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    game.Frame();
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_FrameDrawnWhileALevelIdles)->Unit(benchmark::kMillisecond);

// The hat slides to and fro across the screen, the way a released piece glides to its place.
void BM_FrameDrawnWhileAPieceGlides(benchmark::State& state) {
  DesktopBenchData data;
  DrawnGame game(data);
  engine::Transform& hat = game.session.engine().FindByPath("Levels/LevelOne/Hat", true)->transform();
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    hat.SetPosition({4 * std::sin(t * 2), -3 + std::cos(t * 3), 0});
    game.Frame();
  }
}
BENCHMARK(BM_FrameDrawnWhileAPieceGlides)->Unit(benchmark::kMillisecond);

// From starting `marble` to its first frame drawn and written as a picture, off-screen.
void BM_StartToFirstDrawnFrame(benchmark::State& state) {
  DesktopBenchData data;
  const fs::path picture = data.player() / "first.png";
  const std::string command = std::string(MARBLE_EXECUTABLE) + " play --screenshot " + picture.string() +
                              " --after 0 --game-data " + data.game().string() + " --data-dir " +
                              data.player().string() + " > /dev/null 2>&1";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("marble play --screenshot failed");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_StartToFirstDrawnFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Three levels played through in a child process, every frame drawn: the loading screens, each
// level for two seconds, its win effect and panel, and the next-level button.
// Returns whether the third level was won.
bool PlayThreeLevels(const DesktopBenchData& data) {
  desktop::SdlLibraries sdl(false);
  desktop::GameWindow window({"bench", 540, 960, false, true});
  app::GameSession session(data.options(), nullptr, 540, 960);
  engine::Engine& engine = session.engine();
  engine.OpenScene(session.app().firstScene);
  double levelShownAt = -1;
  for (int frame = 0; frame < 60 * 40 && GameData::HighestQuizText <= 3; ++frame) {
    if (engine.activeScene()->name() == "MainMenu") {
      GameController& game = *GameController::Instance;
      const bool winShown = UiController::Instance().panelWin->activeSelf();
      if (levelShownAt < 0) levelShownAt = engine.clock().realtime;
      if (!winShown && !game.isOnSetting && engine.clock().realtime - levelShownAt > 2) game.m_WinAction();
      if (winShown) {
        const engine::Vec2 next =
            engine.FindByPath("Canvas/PanelWin/Card/BtnNext", true)->GetComponent<engine::Button>()->CenterOnScreen();
        engine.PointerDown(next);
        engine.PointerUp(next);
        levelShownAt = engine.clock().realtime + 0.1;
      }
    }
    engine.RunFrame(1.0 / 60);
    window.Draw(engine);
  }
  return GameData::HighestQuizText > 3;
}

// Runs `play` in a child process once per iteration and reports the child's peak resident memory.
template <class Play>
void MeasurePeakMemory(benchmark::State& state, Play play, const char* failure) {
  long peakKilobytes = 0;
  for (auto _ : state) {
    const pid_t child = fork();
    if (child == 0) _exit(play() ? 0 : 1);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);  // this child's own figures, not the largest of all children
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError(failure);
    peakKilobytes = usage.ru_maxrss;
  }
  state.counters["peak_rss_MB"] = static_cast<double>(peakKilobytes) / 1024;
}

void BM_PeakMemoryThroughThreeLevels(benchmark::State& state) {
  DesktopBenchData data;
  MeasurePeakMemory(state, [&] { return PlayThreeLevels(data); }, "the play did not get through three levels");
}
BENCHMARK(BM_PeakMemoryThroughThreeLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

// How the full autoplay is drawn: into an off-screen picture; into a window on SDL's off-screen
// video driver, with the software renderer; or into a window with the renderer SDL picks, on SDL's
// off-screen video driver or on a virtual X display. On this machine SDL picks OpenGL through
// Mesa's llvmpipe, which keeps its textures, shaders and queued drawing in the process, where a
// graphics card's driver keeps only part of them.
enum class Drawn { Picture, WindowSoftware, WindowDefault, XWindowDefault };

// A virtual X display (Xvfb) on the first free display number, for as long as this lives.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int ready[2];
    if (pipe(ready) != 0) return;
    server_ = fork();
    if (server_ == 0) {
      const int quiet = ::open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      ::close(ready[0]);
      const std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    ::close(ready[1]);
    std::string number;
    char c = 0;
    while (::read(ready[0], &c, 1) == 1 && c != '\n') number += c;  // written once the display takes clients
    ::close(ready[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  // Empty when the server did not start (Xvfb is in scripts/install-deps.sh).
  const std::string& name() const { return name_; }

 private:
  pid_t server_ = -1;
  std::string name_;
};

// Every shipped level played by its walkthrough in a child process, every frame drawn, from the
// game scene's opening to the last win. Returns whether every level was won.
bool PlayEveryWalkthrough(const fs::path& player, Drawn drawn, const std::string& display) {
  const fs::path shipped = fs::path(MARBLE_SOURCE_DIR) / "data";
  std::ifstream in(shipped / "assets/level_list.json");
  const int levels = static_cast<int>(nlohmann::json::parse(in)["fields"]["entitys"].size());
  app::CommonOptions options;
  options.gameData = shipped;
  options.dataDir = player;
  if (drawn != Drawn::Picture) {
    ::setenv("SDL_VIDEODRIVER", drawn == Drawn::XWindowDefault ? "x11" : "offscreen", 1);
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (drawn == Drawn::WindowSoftware) {
      ::setenv("SDL_RENDER_DRIVER", "software", 1);
      ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);  // the window's own pixels, no OpenGL behind them
    }
  }
  desktop::SdlLibraries sdl(drawn != Drawn::Picture);
  desktop::GameWindow window({"bench", 540, 960, false, drawn == Drawn::Picture});
  app::GameSession session(options, std::make_unique<engine::SwitchableNetwork>(), window.gameWidth(),
                           window.gameHeight());
  engine::Engine& engine = session.engine();
  std::ostringstream lines;
  app::AutoplayDriver driver(shipped, lines, 0, levels - 1);
  session.OpenScene("MainMenu");
  while (driver.BeforeFrame(engine) && engine.clock().realtime < 60.0 * levels) {
    if (drawn != Drawn::Picture && window.Pump(engine).quit) return false;
    engine.RunFrame(1.0 / 60);
    window.Draw(engine);
  }
  if (!driver.AllWon()) std::fputs(lines.str().c_str(), stderr);
  return driver.AllWon();
}

void BM_PeakMemoryThroughFullAutoplay(benchmark::State& state) {
  DesktopBenchData data;
  const auto drawn = static_cast<Drawn>(state.range(0));
  std::optional<VirtualDisplay> display;
  if (drawn == Drawn::XWindowDefault && display.emplace().name().empty()) {
    state.SkipWithError("no virtual X display: Xvfb did not start");
    return;
  }
  MeasurePeakMemory(state, [&] { return PlayEveryWalkthrough(data.player(), drawn, display ? display->name() : ""); },
                    "a walkthrough did not win its level");
}
BENCHMARK(BM_PeakMemoryThroughFullAutoplay)
    ->ArgName("picture0_software1_default2_x3")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace marble
