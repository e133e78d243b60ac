// The level mechanic at work, headless: one glide of a piece back home (the whole game scene's
// frames while it lasts), one level played by its walkthrough from the game's start to its win,
// and every level one after another.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/autoplay.h"
#include "app/game_session.h"
#include "bench/allocation_counter.h"
#include "core/game_controller.h"
#include "levels/drag_piece.h"

namespace marble {
namespace {

namespace fs = std::filesystem;

fs::path ShippedData() { return fs::path(MARBLE_SOURCE_DIR) / "data"; }

// The place of a template in the shipped level list, from 1.
int LevelNumber(const std::string& level) {
  std::ifstream in(ShippedData() / "assets/level_list.json");
  const auto entries = nlohmann::json::parse(in)["fields"]["entitys"];
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == level) return static_cast<int>(i) + 1;
  return 0;
}

class PlayerFolder {
 public:
  PlayerFolder() : path_(fs::temp_directory_path() / ("marble-level-bench-" + std::to_string(::getpid()))) {}
  ~PlayerFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The scarecrow's pole let go far from its spot and gliding home, frame by frame until it is there.
void BM_GlideHome(benchmark::State& state) {
  PlayerFolder player;
  app::CommonOptions options;
  options.gameData = ShippedData();
  options.dataDir = player.path();
  app::GameSession session(options, std::make_unique<engine::SwitchableNetwork>());
  engine::Engine& engine = session.engine();
  const int number = LevelNumber("levels/dg");
  if (number == 0) {
    state.SkipWithError("the scarecrow level is not in the list");
    return;
  }
  engine.OpenScene("MainMenu");
  GameController::Instance->ChooseLevel(number - 1);
  engine.RunFrame(1.0 / 60);
  engine.RunFrame(1.0 / 60);
  engine::GameObject& log = *engine.FindByPath("Levels/Dg/Log", true);
  const engine::Vec3 home = log.transform().position();
  const engine::Vec3 away{4, 6, home.z};
  long long frames = 0;
  // A steady frame of the level (the scarecrow's skeleton animating) first: it allocates nothing.
  for (int i = 0; i < 120; ++i) engine.RunFrame(1.0 / 60);
  const long long before = bench::AllocationCount();
  for (int i = 0; i < 600; ++i) engine.RunFrame(1.0 / 60);
  state.counters["allocations_per_idle_frame"] = static_cast<double>(bench::AllocationCount() - before) / 600;
  const long long glidesBefore = bench::AllocationCount();
  for (auto _ : state) {
    log.transform().SetPosition(away);
    const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(away);
    engine.PointerDown({screen.x, screen.y});
    engine.PointerUp({screen.x, screen.y});
    do {
      engine.RunFrame(1.0 / 60);
      ++frames;
    } while (!(log.transform().position() == home));
  }
  state.counters["frames_per_glide"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["allocations_per_glide"] =
      static_cast<double>(bench::AllocationCount() - glidesBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GlideHome)->Unit(benchmark::kMicrosecond);

// `marble autoplay --level N` of the scarecrow level: a fresh install, the game scene opened, the
// walkthrough played to the win.
void BM_AutoplayOneLevel(benchmark::State& state) {
  app::AutoplayOptions options;
  options.common.gameData = ShippedData();
  options.level = LevelNumber("levels/dg");
  for (auto _ : state) {
    std::ostringstream out, errors;
    if (app::RunAutoplay(options, out, errors) != 0) state.SkipWithError(("the level was not won: " + out.str()).c_str());
  }
}
BENCHMARK(BM_AutoplayOneLevel)->Unit(benchmark::kMillisecond);

// Every shipped level played through by its walkthrough, win panels and next-level buttons included.
void BM_AutoplayEveryLevel(benchmark::State& state) {
  app::AutoplayOptions options;
  options.common.gameData = ShippedData();
  for (auto _ : state) {
    std::ostringstream out, errors;
    if (app::RunAutoplay(options, out, errors) != 0) state.SkipWithError(("a level was not won: " + out.str()).c_str());
  }
}
BENCHMARK(BM_AutoplayEveryLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace marble
