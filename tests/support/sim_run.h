#pragma once
// One run of the headless runner on the game's own data, with its trace read back as JSON.

#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim_runner.h"
#include "tests/support/temp_dir.h"

namespace marble::testing {

struct SimResult {
  int code;
  std::vector<nlohmann::json> trace;
  std::string errors;
};

// `clock`: the runner's --now and --tz, when given.
struct SimClock {
  std::optional<std::string> now;
  std::string zone;
};

inline SimResult Sim(const TempDir& player, const std::string& script, std::optional<std::string> scene = "MainMenu",
                     const SimClock& clock = {}) {
  app::SimOptions options;
  options.common.gameData = MARBLE_GAME_DATA_DIR;
  options.common.dataDir = player.path();
  options.common.startTime = clock.now;
  options.common.timeZone = clock.zone;
  options.scene = scene;
  std::istringstream in(script);
  std::ostringstream out, err;
  SimResult result{app::RunSim(options, in, out, err), {}, err.str()};
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) result.trace.push_back(nlohmann::json::parse(line));
  return result;
}

}  // namespace marble::testing
