// How the engine's costs grow with a scene's size: a frame with N colliding bodies, each swaying
// and keeping a routine and a deferred call going, and tearing that scene down. Each is measured
// at several sizes in one run and reported as the exponent of its growth (1: linear; 2: every
// pair). The floor is linear growth.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace marble {
namespace {

using Clock = std::chrono::steady_clock;

// A game-data folder with one scene of `count` bodies spread over a field, removed afterwards.
class FieldData {
 public:
  explicit FieldData(int count) {
    path_ = std::filesystem::temp_directory_path() /
            ("marble-scaling-" + std::to_string(::getpid()) + "-" + std::to_string(count));
    std::filesystem::create_directories(path_ / "scenes");
    std::ofstream(path_ / "app.json") << R"({"identifier": "com.marblequest.bench", "version": "1.0.0",
      "productName": "Bench", "firstScene": "Field"})";
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}},
                       {"components", {{{"type", "Camera"}, {"fields", {{"orthographicSize", 9.7778}}}}}}});
    // The field widens with the count, so each body has about as many neighbours at every size.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
      nlohmann::json components = nlohmann::json::array();
      components.push_back({{"type", "SpriteRenderer"}});
      components.push_back({{"type", "BenchSway"}, {"fields", {{"speed", 0.5 + i % 5}}}});
      components.push_back({{"type", "BoxCollider2D"}, {"fields", {{"size", {0.8, 0.8}}}}});
      components.push_back({{"type", "Rigidbody2D"}});
      objects.push_back({{"name", "Body" + std::to_string(i)},
                         {"position", {1.5 * (i % columns), 1.5 * (i / columns), 0}},
                         {"components", components}});
    }
    std::ofstream(path_ / "scenes" / "Field.json") << nlohmann::json{{"objects", objects}}.dump();
  }
  ~FieldData() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct Costs {
  double frame = 0, teardown = 0;  // seconds
};

Costs Measure(int count) {
  FieldData data(count);
  engine::EngineConfig config;
  config.gameData = data.path();
  config.network = std::make_unique<engine::SwitchableNetwork>();
  engine::Engine game(std::move(config));
  engine::Scene& scene = game.OpenScene("Field");
  for (int i = 0; i < 30; ++i) game.RunFrame(1.0 / 60);
  constexpr int kFrames = 60;
  const auto start = Clock::now();
  for (int i = 0; i < kFrames; ++i) game.RunFrame(1.0 / 60);
  Costs costs;
  costs.frame = std::chrono::duration<double>(Clock::now() - start).count() / kFrames;
  // Every body destroyed one by one, as a level's objects are when the next level comes.
  std::vector<engine::GameObject*> bodies;
  for (const auto& root : scene.roots())
    if (root->name().starts_with("Body")) bodies.push_back(root.get());
  const auto down = Clock::now();
  for (engine::GameObject* body : bodies) game.Destroy(*body);
  game.RunFrame(1.0 / 60);
  costs.teardown = std::chrono::duration<double>(Clock::now() - down).count();
  return costs;
}

// The slope of log(cost) over log(size) between the smallest and the largest size.
double Exponent(double smallCost, double largeCost, int small, int large) {
  return std::log(largeCost / smallCost) / std::log(static_cast<double>(large) / small);
}

// The least of a few measurements: other work on the machine only ever adds time.
Costs Least(int count, int rounds) {
  Costs least = Measure(count);
  for (int i = 1; i < rounds; ++i) {
    const Costs next = Measure(count);
    least.frame = std::min(least.frame, next.frame);
    least.teardown = std::min(least.teardown, next.teardown);
  }
  return least;
}

void BM_GrowthWithColliders(benchmark::State& state) {
  const std::vector<int> sizes{100, 200, 400, 800, 1600};
  for (auto _ : state) {
    std::vector<Costs> costs;
    for (int size : sizes) costs.push_back(Least(size, 3));
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      state.counters["frame_us_" + std::to_string(sizes[i])] = costs[i].frame * 1e6;
      state.counters["teardown_ms_" + std::to_string(sizes[i])] = costs[i].teardown * 1e3;
    }
    state.counters["frame_exponent"] = Exponent(costs.front().frame, costs.back().frame, sizes.front(), sizes.back());
    state.counters["teardown_exponent"] =
        Exponent(costs.front().teardown, costs.back().teardown, sizes.front(), sizes.back());
  }
}
BENCHMARK(BM_GrowthWithColliders)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace marble
