#include "app/cli.h"

#include <fstream>
#include <iostream>

#include "app/autoplay.h"
#include "app/import_questions.h"
#include "app/lint.h"
#include "app/options.h"
#include "app/play_headless.h"
#include "app/play_options.h"
#include "app/desktop_front_end.h"
#include "app/sim_runner.h"

namespace marble::app {

namespace {

constexpr const char* kUsage =
    "usage: marble <command> [options]\n"
    "  play   [--size WxH] [--fullscreen] [--seconds S]       play the game in a window (540x960 unless\n"
    "                                                         --size says otherwise)\n"
    "  play   --screenshot FILE [--after S] [--size WxH]      play S seconds (4 unless given) off-screen,\n"
    "                                                         with no display, and write the frame as a PNG\n"
    "  play   --headless [--seconds S]                        play without a window, printing what happens\n"
    "  sim    [--scene NAME] [--script FILE]                  run headless on a script (standard input\n"
    "                                                         when no script is given) and write a trace\n"
    "         [--now YYYY-MM-DDTHH:MM] [--tz ZONE]            ... starting at that local time, in that zone\n"
    "  autoplay [--level N]                                   play every level's walkthrough headless and\n"
    "                                                         say how each went\n"
    "  autoplay --window [--size WxH]                         ... on screen, at normal speed\n"
    "  autoplay --screenshot FILE [--after S] [--size WxH]    ... off-screen, writing the frame after S s\n"
    "  lint                                                   check the game data\n"
    "  import-questions --url URL | --sheet ID [--write]      download the question sheet and show what it\n"
    "                                                         would change; --write replaces the question table\n"
    "options for every command: --game-data DIR (the game's data folder), --data-dir DIR (the player's\n"
    "stored values; also $MARBLE_DATA_DIR), --seed N (random numbers)\n";

int Sim(OptionReader& reader) {
  SimOptions options;
  options.common = ReadCommonOptions(reader);
  ReadClockOptions(reader, options.common);
  options.scene = reader.Text("--scene");
  if (auto platform = reader.Text("--platform")) {
    if (*platform == "android")
      options.platform = engine::RuntimePlatform::Android;
    else if (*platform == "desktop")
      options.platform = engine::RuntimePlatform::LinuxPlayer;
    else
      throw UsageError("marble sim: --platform takes android or desktop, not '" + *platform + "'");
  }
  const auto script = reader.Path("--script");
  reader.Finish();
  if (!script) return RunSim(options, std::cin, std::cout, std::cerr);
  std::ifstream file(*script);
  if (!file) {
    std::cerr << "marble sim: the script " << script->string() << " cannot be read\n";
    return 1;
  }
  return RunSim(options, file, std::cout, std::cerr);
}

int Play(OptionReader& reader) {
  const PlayOptions options = ReadPlayOptions(reader);
  if (options.headless) return RunPlayHeadless(options.common, options.seconds, std::cout, std::cerr);
  const DesktopFrontEnd* frontEnd = LoadDesktopFrontEnd(std::cerr, "marble play");
  if (!frontEnd) return 1;
  if (options.screenshot) return frontEnd->screenshot(options, std::cerr, {});
  return frontEnd->playWindow(options, std::cerr, {});
}

int Autoplay(OptionReader& reader) {
  const AutoplayOptions options = ReadAutoplayOptions(reader);
  return RunAutoplay(options, std::cout, std::cerr);
}

int Lint(OptionReader& reader) {
  const CommonOptions common = ReadCommonOptions(reader);
  reader.Finish();
  return RunLint(common, std::cout, std::cerr);
}

int ImportQuestions(OptionReader& reader) {
  return RunImportQuestions(ReadImportQuestionsOptions(reader), std::cout, std::cerr);
}

}  // namespace

int Main(const std::vector<std::string>& args) {
  if (args.empty() || args[0] == "--help" || args[0] == "help") {
    std::cout << kUsage;
    return args.empty() ? 2 : 0;
  }
  const std::string& command = args[0];
  OptionReader reader("marble " + command, std::vector<std::string>(args.begin() + 1, args.end()));
  try {
    if (command == "sim") return Sim(reader);
    if (command == "play") return Play(reader);
    if (command == "autoplay") return Autoplay(reader);
    if (command == "lint") return Lint(reader);
    if (command == "import-questions") return ImportQuestions(reader);
    std::cerr << "marble: unknown command '" << command << "'\n" << kUsage;
    return 2;
  } catch (const UsageError& e) {
    std::cerr << e.what() << '\n' << kUsage;
    return 2;
  }
}

}  // namespace marble::app
