// `marble autoplay` plays each level's walkthrough and fails the run for a level that is not won,
// or that is won before its last move.

#include "app/autoplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/walkthrough.h"
#include "tests/support/temp_dir.h"

namespace marble::app {
namespace {

using testing::TempDir;

// What one run returned and wrote, with the two streams kept apart so a test can tell the report
// from the complaints.
struct Outcome {
  int code;
  std::string out, errors;
};

// Runs the command in this process on the given data folder. Without a level it plays the whole
// list; with one, only that level, which is why the single-level tests look for "of 1 level won".
Outcome Autoplay(const std::filesystem::path& gameData, std::optional<int> level = std::nullopt) {
  AutoplayOptions options;
  options.common.gameData = gameData;
  options.level = level;
  std::ostringstream out, errors;
  const int code = RunAutoplay(options, out, errors);
  return {code, out.str(), errors.str()};
}

// Looking for level 1's line as well keeps a run that played nothing from passing, since an empty
// report has no "NOT WON" in it either.
TEST(Autoplay, EveryShippedLevelIsWonByItsWalkthrough) {
  const Outcome run = Autoplay(MARBLE_GAME_DATA_DIR);
  EXPECT_EQ(run.code, 0) << run.out << run.errors;
  EXPECT_EQ(run.out.find("NOT WON"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("level   1  "), std::string::npos) << run.out;
}

// The shipped game with the scarecrow level's walkthrough rewritten by the test.
class BrokenWalkthrough : public ::testing::Test {
 protected:
  // Each test gets its own copy of the game data, so rewriting a walkthrough or a scene never
  // touches the shipped files.
  void SetUp() override {
    std::filesystem::copy(MARBLE_GAME_DATA_DIR, data.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ifstream list(data.path() / "assets/level_list.json");
    // The list is copied out of the parsed document, which is a temporary and gone after this
    // statement.
    const auto entries = nlohmann::json::parse(list)["fields"]["entitys"];
    // Level numbers count from 1, so the entry at index 0 is level 1. Finding the number by its
    // asset name keeps the tests working when the list is reordered.
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i] == "levels/dg") scarecrow = static_cast<int>(i) + 1;
    // Zero means the list has no such level. A fatal failure in SetUp also keeps the test body
    // from running with a level number that does not exist.
    ASSERT_GT(scarecrow, 0);
  }
  TempDir data;
  int scarecrow = 0;  // its level number
};

// The winning order is Log, Straw, Coat. The first case reverses it, so the level is still open
// when the wait after the last move ends. The second plays it correctly but adds a wait, so the
// win comes while a move is left.
TEST_F(BrokenWalkthrough, ALevelThatIsNotWonOrWonTooEarlyFailsTheRun) {
  struct Case {
    const char* what;
    const char* walkthrough;  // of the scarecrow level
    const char* says;
  };
  const Case cases[] = {
      {"pieces out of order", "drag Coat CoatSpot\ndrag Straw StrawSpot\ndrag Log PoleSpot\n", "not won 12 s after its last move"},
      {"a move after the win", "drag Log PoleSpot\ndrag Straw StrawSpot\ndrag Coat CoatSpot\nwait 1\n",
       "won before its last move"},
      {"an object the level lacks", "drag Log Nowhere\n", "has no object 'Nowhere'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data.Write("walkthroughs/dg.txt", c.walkthrough);
    const Outcome run = Autoplay(data.path(), scarecrow);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("NOT WON"), std::string::npos) << run.out;
    // Searches both streams together, because what matters here is that the reason is given, not
    // which stream carries it.
    EXPECT_NE((run.out + run.errors).find(c.says), std::string::npos) << run.out << run.errors;
    EXPECT_NE(run.out.find("0 of 1 level won"), std::string::npos) << run.out;
  }
}

// A missing file and a line that cannot be parsed are both reported in the run's output instead of
// ending the test with an exception. In the second, 'drag Log' lacks its target, and the message
// carries the file name and line.
TEST_F(BrokenWalkthrough, AMissingOrUnreadableWalkthroughIsNamed) {
  std::filesystem::remove(data.path() / "walkthroughs/dg.txt");
  Outcome run = Autoplay(data.path(), scarecrow);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.out.find("has no walkthrough"), std::string::npos) << run.out;

  data.Write("walkthroughs/dg.txt", "drag Log\n");
  run = Autoplay(data.path(), scarecrow);
  EXPECT_NE(run.out.find("dg.txt line 1: 'drag' takes a piece and a target"), std::string::npos) << run.out;
}

// Level 5 opens with the rate prompt holding the pieces; only "Not now" gives them back.
TEST(Autoplay, ClosesTheRatePromptWithNotNowAndPlaysTheLevelBeneath) {
  // Winning the level is the proof that the prompt was closed, as the pieces cannot be dragged
  // while it is up.
  const Outcome run = Autoplay(MARBLE_GAME_DATA_DIR, 5);
  EXPECT_EQ(run.code, 0) << run.out << run.errors;
  EXPECT_NE(run.out.find("level   5  "), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("NOT WON"), std::string::npos) << run.out;
}

// The refusal goes to the error stream, unlike a lost level, which is reported in the output.
TEST(Autoplay, RefusesALevelBeyondTheList) {
  const Outcome run = Autoplay(MARBLE_GAME_DATA_DIR, 999);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.errors.find("so there is no level 999"), std::string::npos) << run.errors;
}

// The hint button, free on level 3 (through the hand tutorial) and paid with a rewarded video on
// level 4, is part of the shipped walkthroughs; here each is played alone, from a fresh start.
TEST(Autoplay, AsksForTheHintFreeOrThroughARewardedVideo) {
  for (const int level : {3, 4}) {
    const Outcome run = Autoplay(MARBLE_GAME_DATA_DIR, level);
    EXPECT_EQ(run.code, 0) << run.out << run.errors;
    EXPECT_NE(run.out.find("1 of 1 level won"), std::string::npos) << run.out;
  }
}

// A hint that cannot be had fails the level and says why: no button on level 1, no video with
// the ads switched off.
TEST_F(BrokenWalkthrough, AHintThatIsNotGrantedFailsTheLevel) {
  data.Write("walkthroughs/drag0a.txt", "hint\n");
  Outcome run = Autoplay(data.path(), 1);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.out.find("walkthrough line 1: the hint button is not shown"), std::string::npos) << run.out;

  std::ifstream in(data.path() / "scenes/Splash.json");
  std::string splash((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string on = "\"isShowAds\": true";
  // Guards the replace below, which would throw if the setting were no longer spelled this way in
  // the scene.
  ASSERT_NE(splash.find(on), std::string::npos);
  splash.replace(splash.find(on), on.size(), "\"isShowAds\": false");
  data.Write("scenes/Splash.json", splash);
  // The three drags after the hint would win the level, so the refused hint is the only reason for
  // the run to fail.
  data.Write("walkthroughs/dg.txt", "hint\ndrag Log PoleSpot\ndrag Straw StrawSpot\ndrag Coat CoatSpot\n");
  run = Autoplay(data.path(), scarecrow);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.out.find("walkthrough line 1: the hint was not granted within 12 s"), std::string::npos) << run.out;
}

TEST(Walkthrough, ReadsEachMoveAndNamesTheLineOfABadOne) {
  const auto moves =
      ParseWalkthrough("# solve it\ndrag A B\n\ntap C  # then\nrub D 30\nwait 0.5\nclick Canvas/Btn\nhint\n", "w.txt");
  ASSERT_EQ(moves.size(), 6u);
  EXPECT_EQ(moves[0].kind, WalkthroughMove::Kind::Drag);
  EXPECT_EQ(moves[0].target, "B");
  EXPECT_EQ(moves[1].path, "C");
  EXPECT_EQ(moves[2].frames, 30);
  EXPECT_DOUBLE_EQ(moves[3].seconds, 0.5);
  EXPECT_EQ(moves[4].line, 7);
  EXPECT_EQ(moves[5].kind, WalkthroughMove::Kind::Hint);

  struct Case {
    const char* text;
    const char* says;
  };
  // The last case is a file with nothing but a comment, which is refused too: a walkthrough
  // without moves could not win anything.
  for (const Case& c : {Case{"hop A", "w.txt line 1: unknown move 'hop'"}, Case{"\nwait soon", "line 2: wait takes seconds"},
                        Case{"rub A 0", "rub takes a number of frames"}, Case{"tap", "'tap' takes one path"}, Case{"hint A", "'hint' takes nothing"},
                        Case{"# nothing\n", "needs at least one move"}}) {
    // Reaching the line after the call means the bad text was accepted. An exception of another
    // type is not caught here and fails the test through the framework.
    try {
      ParseWalkthrough(c.text, "w.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const WalkthroughError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace marble::app
