#include "app/lint.h"

#include "platform/engine.h"

namespace marble::app {

int RunLint(const CommonOptions& options, std::ostream& out, std::ostream& errors) {
  int problems = 0;
  int checked = 0;
  try {
    engine::EngineConfig config;
    config.gameData = options.gameData;
    config.network = std::make_unique<engine::SwitchableNetwork>();
    engine::Engine engine(std::move(config));
    auto check = [&](auto&& read) {
      ++checked;
      try {
        read();
      } catch (const engine::DataError& e) {
        ++problems;
        errors << e.what() << '\n';
      }
    };
    for (const std::string& scene : engine.assets().List("scenes")) {
      const std::string name = scene.substr(scene.find('/') + 1);
      check([&] { engine.CheckSceneData(name); });
    }
    for (const std::string& level : engine.assets().List("levels"))
      check([&] { engine.assets().Load<engine::Prefab>(level); });
  } catch (const engine::DataError& e) {
    errors << e.what() << '\n';
    return 1;
  }
  out << "checked " << checked << (checked == 1 ? " file: " : " files: ")
      << (problems == 0 ? "all accepted" : std::to_string(problems) + " refused") << '\n';
  return problems == 0 ? 0 : 1;
}

}  // namespace marble::app
