// The headless commands start without SDL and the libraries it brings (codecs, X11, fonts); only
// a window or a picture loads the desktop front end. What the program loads is read from the
// dynamic loader's own record of the files it opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace marble::app {
namespace {

using marble::testing::TempDir;

// The exit code stays -1 when the shell did not end normally, a value no real exit gives, so a
// test expecting 0 fails.
struct Outcome {
  int exitCode = -1;
  std::string loaded;  // every line of the loader's record
};

// Runs the built program through the shell with the loader's file log switched on for that command
// alone. The program's own output is thrown away, as these tests judge only the exit code, the
// record and the files left behind. Paths are put in single quotes so that spaces in them do not
// split the command.
Outcome RunMarble(const TempDir& folder, const std::string& arguments) {
  const std::string record = (folder / "loader").string();
  const std::string command = "LD_DEBUG=files LD_DEBUG_OUTPUT='" + record + "' " + MARBLE_EXECUTABLE + " " + arguments +
                              " --game-data '" + MARBLE_GAME_DATA_DIR + "' --data-dir '" + (folder / "player").string() +
                              "' > /dev/null 2>&1";
  Outcome run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The loader adds the process id to the name it is given, so the record is found by its prefix,
  // and several processes leave several files. Use a fresh folder for each run, or records of an
  // earlier one are read as well.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (entry.path().filename().string().starts_with("loader")) {
      std::ifstream in(entry.path());
      std::ostringstream text;
      text << in.rdbuf();
      run.loaded += text.str();
    }
  return run;
}

// Matches the start of the library's file name, so the version suffix does not matter.
bool LoadedSdl(const Outcome& run) { return run.loaded.find("libSDL2") != std::string::npos; }

// An empty record would also contain no SDL, so the test first checks that something was recorded.
// Ten frames are enough for sim, since the script only has to get the game running.
TEST(ExecutableLibraries, HeadlessCommandsNeverLoadSdl) {
  TempDir scripts;
  scripts.Write("ten_frames.txt", "frames 10\n");
  const std::string sim = "sim --script '" + (scripts / "ten_frames.txt").string() + "'";
  for (const std::string& arguments : {std::string("lint"), std::string("autoplay --level 1"), sim}) {
    TempDir folder;
    const Outcome run = RunMarble(folder, arguments);
    EXPECT_EQ(run.exitCode, 0) << arguments;
    EXPECT_FALSE(run.loaded.empty()) << arguments << ": the loader kept no record";
    EXPECT_FALSE(LoadedSdl(run)) << arguments;
  }
}

// The counterpart of the test above: it shows that the search for libSDL2 does find the library
// when it is loaded.
TEST(ExecutableLibraries, APictureLoadsTheFrontEnd) {
  TempDir folder;
  const Outcome run = RunMarble(folder, "play --screenshot '" + (folder / "first.png").string() + "' --after 0");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(LoadedSdl(run));
  EXPECT_TRUE(std::filesystem::exists(folder / "first.png"));
}

// The program in a folder of its own, hard-linked where it can be (it is large), with whatever the
// case puts beside it as its front end.
TEST(ExecutableLibraries, AFrontEndThatCannotServeIsRefusedAtLoadByName) {
  // Each case gets the path where the front end belongs and puts there what it likes, or nothing
  // at all.
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& module)> place;
    std::string says;
  };
  const Case cases[] = {
      {"none beside the program", [](const std::filesystem::path&) {}, "cannot be loaded"},
      {"not a library", [](const std::filesystem::path& m) { std::ofstream(m) << "not a library\n"; }, "cannot be loaded"},
      {"another build's", [](const std::filesystem::path& m) { std::filesystem::copy_file(MARBLE_OTHER_BUILD_FRONT_END, m); },
       "is the desktop front end of another build (0.9.0/24.16, this program is "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    const std::filesystem::path program = folder / "marble";
    std::error_code linked;
    // A hard link fails across file systems, for one. The error code overload reports that without
    // throwing, and the program is copied instead.
    std::filesystem::create_hard_link(MARBLE_EXECUTABLE, program, linked);
    if (linked) std::filesystem::copy_file(MARBLE_EXECUTABLE, program);
    // The front end is looked for beside the program, so this folder decides what is found, and
    // the message has to name this very path.
    const std::filesystem::path module = folder / "marble_desktop.so";
    c.place(module);
    const std::string command = "'" + program.string() + "' play --screenshot '" + (folder / "first.png").string() +
                                "' --after 0 --game-data '" + MARBLE_GAME_DATA_DIR + "' --data-dir '" +
                                (folder / "player").string() + "' > /dev/null 2> '" + (folder / "errors").string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    std::ifstream in(folder / "errors");
    const std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(errors.find("marble play: "), std::string::npos) << errors;
    EXPECT_NE(errors.find(module.string()), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    // A refused front end must not leave a picture behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "first.png"));
  }
}

}  // namespace
}  // namespace marble::app
