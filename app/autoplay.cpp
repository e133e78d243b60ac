/*
 * Reads the command's options and plays the walkthroughs they ask for. RunAutoplay settles the
 * data folder, then PrepareRun opens a first session to count the levels and store the starting
 * point; it has to come first, because the session that plays starts from that stored progress.
 * One AutoplayDriver steers both the headless loop and the desktop front end, through a call
 * before each frame. Its results decide the exit code, except for a screenshot.
 */
#include "app/autoplay.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "app/autoplay_driver.h"
#include "app/error_lines.h"
#include "app/game_session.h"
#include "app/play_options.h"
#include "app/desktop_front_end.h"
#include "app/trace_writer.h"
#include <iostream>
#include "core/game_data.h"
#include "core/level_data.h"
#include "platform/prefs.h"

namespace marble::app {

namespace {

// A folder of its own for the run's stored progress, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp fills in the six X's in place and creates the folder, so the pattern has to be a
    // writable string, and runs at the same time get different folders.
    std::string pattern = (std::filesystem::temp_directory_path() / "marble-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "cannot make a folder for the run");
    path_ = pattern;
  }
  // A destructor must not throw, so a folder that cannot be removed is left behind without a
  // message.
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // With two owners, the first to go would delete the folder that the other still uses.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// How many levels there are, and the stored game started at the one to play first, as if the
// player had got that far. One session does both; the run itself opens its own.
struct LevelRange {
  int templates = 0;
  // Indices from 0, both ends included. The defaults make an empty range, which RunAutoplay reads
  // as a level that does not exist.
  int first = 0, last = -1;
};

// Level numbers count from 1 and indices from 0. With 20 levels, level 5 gives first and last 4
// and stores 4 and 5 as progress; with no level given the range is 0 to 19. A number past the end
// returns the empty range before any progress is stored.
LevelRange PrepareRun(const CommonOptions& common, std::optional<int> level) {
  GameSession session(common, std::make_unique<engine::SwitchableNetwork>());
  LevelRange range;
  range.templates = static_cast<int>(session.engine().assets().Load<DataLevel>("assets/level_list")->entitys.size());
  if (range.templates == 0 || (level && *level > range.templates)) return range;
  range.first = level ? *level - 1 : 0;
  range.last = level ? range.first : range.templates - 1;
  GameData::HighestQuiz = range.first;
  GameData::HighestQuizText = range.first + 1;
  return range;
}

// Passing takes both tests: a run that stopped early has too few results and fails, even if every
// level it did play was won.
int Summary(const AutoplayDriver& driver, int expected, std::ostream& out) {
  int won = 0;
  for (const LevelResult& r : driver.results()) won += r.won ? 1 : 0;
  out << won << " of " << expected << (expected == 1 ? " level" : " levels") << " won\n";
  return driver.AllWon() && static_cast<int>(driver.results().size()) == expected ? 0 : 1;
}

int RunHeadless(const CommonOptions& common, AutoplayDriver& driver, int levels, std::ostream& errors) {
  GameSession session(common, std::make_unique<engine::SwitchableNetwork>());
  engine::Engine& engine = session.engine();
  ErrorLines log(engine, errors, "marble autoplay");
  std::optional<TraceWriter> trace;
  if (std::getenv("MARBLE_AUTOPLAY_TRACE")) trace.emplace(engine, std::cerr);
  session.OpenScene("MainMenu");
  // A generous bound, so broken data cannot keep the run going for ever.
  const double limit = 60.0 * (levels + 1);
  while (engine.clock().realtime < limit) {
    if (!driver.BeforeFrame(engine)) break;
    engine.RunFrame(session.FixedFrameSeconds());
  }
  return 0;
}

}  // namespace

AutoplayOptions ReadAutoplayOptions(OptionReader& reader) {
  const std::string command = "marble autoplay";
  AutoplayOptions options;
  options.common = ReadCommonOptions(reader);
  options.window = reader.Flag("--window");
  options.screenshot = reader.Path("--screenshot");
  const auto after = reader.Number("--after", 0, 86400);
  if (auto size = reader.Text("--size")) std::tie(options.width, options.height) = ParseSize(command, *size);
  if (auto level = reader.Whole("--level")) {
    // The upper bound keeps the cast to int in range. Whether the level exists is known only once
    // the level list is loaded, so PrepareRun decides that.
    if (*level < 1 || *level > 100000) throw UsageError(command + ": --level takes a level number from 1");
    options.level = static_cast<int>(*level);
  }
  reader.Finish();
  // Tested against the raw option, because `options.after` has a default of 4 and cannot show
  // whether the player gave one.
  if (after && !options.screenshot) throw UsageError(command + ": --after belongs with --screenshot FILE");
  if (after) options.after = *after;
  if (options.window && options.screenshot) throw UsageError(command + ": choose --window or --screenshot, not both");
  return options;
}

int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& errors) {
  try {
    // Declared ahead of the sessions that use the folder, so it is destroyed after them and the
    // folder goes last. It stays empty when the caller names a data folder, which is then used and
    // not removed.
    std::optional<ScratchFolder> scratch;
    CommonOptions common = options.common;
    if (!common.dataDir) {
      scratch.emplace();
      common.dataDir = scratch->path();
      common.scratchDataDir = true;
    }
    const LevelRange range = PrepareRun(common, options.level);
    if (range.templates == 0) {
      errors << "marble autoplay: the level list is empty\n";
      return 1;
    }
    // The list is not empty at this point, so an empty range can only come from a level number
    // past the end, and `options.level` is sure to hold a value.
    if (range.last < range.first) {
      errors << "marble autoplay: there are " << range.templates << " levels, so there is no level " << *options.level
             << '\n';
      return 1;
    }
    const int first = range.first, last = range.last;
    AutoplayDriver driver(common.gameData, out, first, last);
    const int levels = last - first + 1;

    if (options.window || options.screenshot) {
      PlayOptions play;
      play.common = common;
      play.width = options.width;
      play.height = options.height;
      play.alwaysOnline = true;
      play.scene = "MainMenu";
      play.screenshot = options.screenshot;
      play.after = options.after;
      // In a window the last win stays on screen a moment before it closes.
      double closeAt = -1;
      // Once the driver has finished it is not asked again, as `closeAt` is no longer negative.
      // Finishing at 40 s sets it to 43, and from then on the hook answers false.
      const FrameHook hook = [&](engine::Engine& engine) {
        if (closeAt < 0 && !driver.BeforeFrame(engine)) closeAt = engine.clock().realtime + 3;
        return closeAt < 0 || engine.clock().realtime < closeAt;
      };
      const DesktopFrontEnd* frontEnd = LoadDesktopFrontEnd(errors, "marble autoplay");
      if (!frontEnd) return 1;
      const int code = options.screenshot ? frontEnd->screenshot(play, errors, hook) : frontEnd->playWindow(play, errors, hook);
      if (code != 0) return code;
      if (options.screenshot) return 0;  // a picture of a moment, not a verdict on every level
    } else {
      RunHeadless(common, driver, levels, errors);
    }
    return Summary(driver, levels, out);
  } catch (const engine::DataError& e) {
    errors << "marble autoplay: " << e.what() << '\n';
  } catch (const engine::PreferenceError& e) {
    errors << "marble autoplay: " << e.what() << '\n';
  } catch (const std::system_error& e) {
    errors << "marble autoplay: " << e.what() << '\n';
  }
  return 1;
}

}  // namespace marble::app
