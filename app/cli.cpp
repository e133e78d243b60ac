/*
 * Turns the words of the command line into one run of a subcommand and its exit code. Main answers
 * requests for help or the version and unknown commands itself, then gives the remaining words to
 * an OptionReader, from which the chosen command's function takes its options before it starts
 * work. A UsageError thrown on the way is caught in Main and becomes exit code 2; otherwise the
 * command's own result is returned unchanged.
 */
#include "app/cli.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "app/autoplay.h"
#include "app/help.h"
#include "app/import_questions.h"
#include "app/lint.h"
#include "app/options.h"
#include "app/play_headless.h"
#include "app/play_options.h"
#include "app/desktop_front_end.h"
#include "app/sim_runner.h"

namespace marble::app {

namespace {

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
  // An unreadable script gives 1, not 2: the command was worded correctly, and Main keeps 2 for
  // mistakes in the words.
  if (!file) {
    std::cerr << "marble sim: the script " << script->string() << " cannot be read: check the file's name\n";
    return 1;
  }
  return RunSim(options, file, std::cout, std::cerr);
}

int Play(OptionReader& reader) {
  const PlayOptions options = ReadPlayOptions(reader);
  // Headless runs branch off before the front end is loaded, so they need neither its module nor a
  // display.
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

bool AsksForHelp(const std::string& word) { return word == "-h" || word == "--help"; }

}  // namespace

int Main(const std::vector<std::string>& args) { return Main(args, std::cout, std::cerr); }

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& errors) {
  if (args.empty()) {
    errors << MainUsage();
    return 2;
  }
  const std::string& command = args[0];
  if (AsksForHelp(command) || command == "help") {
    // `marble help sim` prints sim's page; a name the table lacks gives an empty page, so the main
    // usage is shown instead, still with exit code 0.
    const std::string page = args.size() > 1 ? CommandUsage(args[1]) : std::string();
    out << (page.empty() ? MainUsage() : page);
    return 0;
  }
  if (command == "--version") {
    out << "marble (Marble Tumble Quest) " << MARBLE_VERSION << '\n';
    return 0;
  }
  if (CommandUsage(command).empty()) {
    errors << "marble: there is no command '" << command << "'; the commands are " << CommandNames()
              << " (marble --help tells what each does)\n";
    return 2;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // Checked before any option is parsed, so help wins over mistakes elsewhere in the line, and
  // even over a -h that stands where an option's value would.
  if (std::ranges::any_of(rest, AsksForHelp)) {
    out << CommandUsage(command);
    return 0;
  }
  OptionReader reader("marble " + command, rest);
  try {
    if (command == "sim") return Sim(reader);
    if (command == "play") return Play(reader);
    if (command == "autoplay") return Autoplay(reader);
    if (command == "import-questions") return ImportQuestions(reader);
    // Lint needs no test because the CommandUsage check above lets only the table's names through.
    // A new row in help.cpp without a branch here would run lint.
    return Lint(reader);
  } catch (const UsageError& e) {
    errors << e.what() << "\n(marble " << command << " --help lists its options)\n";
    return 2;
  }
}

}  // namespace marble::app
