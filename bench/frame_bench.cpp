// One frame of the engine with a level-sized scene: 200 objects, 50 of them with a component that
// moves every frame, 20 colliding bodies, routines waiting a frame and deferred calls coming due.
// Reports heap allocations per steady-state frame next to the time, since a frame that
// allocates will stutter on a phone long before it is slow on a desktop.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/allocation_counter.h"
#include "platform/engine.h"

namespace marble {

// Sways back and forth, the way idle level props do, and wakes a routine every frame.
class BenchSway : public Component {
 public:
  static void Reflect(Reflector<BenchSway>& r) {
    r.field("speed", &BenchSway::speed);
    r.method("Blink", &BenchSway::Blink);
  }
  float speed = 1;
  int blinks = 0;

  void Start() override {
    StartCoroutine(Tick());
    Invoke("Blink", 0.5);
  }
  void Update() override {
    Vec3 p = transform().localPosition();
    p.x += speed * Time::deltaTime();
    if (p.x > 4 || p.x < -4) speed = -speed;
    transform().SetLocalPosition(p);
  }
  void Blink() {
    ++blinks;
    Invoke("Blink", 0.5);
  }

 private:
  Routine Tick() {
    for (;;) co_await NextFrame{};
  }
};
MARBLE_COMPONENT(BenchSway)

namespace {

// A game-data folder with app.json and one scene, removed afterwards.
class BenchData {
 public:
  BenchData() {
    path_ = std::filesystem::temp_directory_path() / ("marble-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_ / "scenes");
    std::ofstream(path_ / "app.json") << R"({"identifier": "com.marblequest.bench", "version": "1.0.0",
      "productName": "Bench", "firstScene": "Bench"})";
    std::ofstream(path_ / "scenes" / "Bench.json") << Scene().dump();
  }
  ~BenchData() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  static nlohmann::json Scene() {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}},
                       {"components", {{{"type", "Camera"}, {"fields", {{"orthographicSize", 9.7778}}}}}}});
    for (int i = 0; i < 200; ++i) {
      nlohmann::json components = nlohmann::json::array();
      components.push_back({{"type", "SpriteRenderer"}});
      if (i < 50) components.push_back({{"type", "BenchSway"}, {"fields", {{"speed", 0.5 + i % 5}}}});
      if (i < 20) {
        components.push_back({{"type", "BoxCollider2D"}});
        components.push_back({{"type", "Rigidbody2D"}});
      }
      objects.push_back({{"name", "Prop" + std::to_string(i)},
                         {"position", {(i % 10) - 4.5, (i / 10) - 9.5, 0}},
                         {"components", components}});
    }
    return {{"objects", objects}};
  }
  std::filesystem::path path_;
};

// An engine on the bench data, with a network switch instead of the host's.
std::unique_ptr<engine::Engine> BenchEngine(const BenchData& data) {
  engine::EngineConfig config;
  config.gameData = data.path();
  config.network = std::make_unique<engine::SwitchableNetwork>();
  return std::make_unique<engine::Engine>(std::move(config));
}

void BM_FrameWithLevelSizedScene(benchmark::State& state) {
  BenchData data;
  auto engine = BenchEngine(data);
  engine::Engine& game = *engine;
  game.OpenScene("Bench");
  for (int i = 0; i < 120; ++i) game.RunFrame(1.0 / 60);  // past every first frame and warm-up

  const long long before = bench::AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    game.RunFrame(1.0 / 60);
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_FrameWithLevelSizedScene);

void BM_OpenScene(benchmark::State& state) {
  BenchData data;
  auto engine = BenchEngine(data);
  engine::Engine& game = *engine;
  for (auto _ : state) {
    game.OpenScene("Bench");
    game.RunFrame(1.0 / 60);
  }
}
BENCHMARK(BM_OpenScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace marble

BENCHMARK_MAIN();
