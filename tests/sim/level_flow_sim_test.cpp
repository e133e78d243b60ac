// One whole level loop through the headless runner: start, win, win panel, next level, and a jump
// from the level list, on the shipped game data with three tap levels of the test's own.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "app/sim_runner.h"
#include "platform/prefs.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace marble::app {
namespace {

using Json = nlohmann::json;
using marble::testing::TempDir;

// Each test gets its own copy of the game data and a separate player folder. Run plays a script
// there and reduces the trace to a few readable lines, and Stored reads back what that run saved.
class LevelFlowSim : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(MARBLE_GAME_DATA_DIR, gameData.path(), std::filesystem::copy_options::recursive);
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
      // The file is written with its .json ending, while the name put in the list has none.
      gameData.Write("levels/tap" + std::to_string(i) + ".json", testing::TapLevelTemplate("Level" + std::to_string(i)));
      names.push_back("levels/tap" + std::to_string(i));
    }
    // The list holds just these three names, so the level order is known: index 0 is tap0 and
    // index 2 is tap2.
    gameData.Write("assets/level_list.json", Json({{"asset", "DataLevel"}, {"fields", {{"entitys", names}}}}).dump());
    gameData.Write("texts/questions.json", testing::QuestionRows(3));
  }

  // Runs the script and returns the trace events of interest as "event detail" lines.
  std::vector<std::string> Run(const std::string& script) {
    SimOptions options;
    options.common.gameData = gameData.path();
    options.common.dataDir = player.path();
    options.scene = "MainMenu";  // past the loading screens
    std::istringstream in(script);
    std::ostringstream out, err;
    code = RunSim(options, in, out, err);
    errors = err.str();
    std::vector<std::string> seen;
    std::istringstream lines(out.str());
    // Each output line is a JSON document of its own. A line that is not JSON makes the parse
    // throw and fails the test.
    for (std::string line; std::getline(lines, line);) {
      const Json e = Json::parse(line);
      const std::string event = e["event"];
      if (event == "vibrate") seen.push_back("vibrate " + std::to_string(e["ms"].get<int>()));
      if (event == "sound") seen.push_back("sound " + e["clip"].get<std::string>());
      if (event == "particles") seen.push_back("particles " + e["effect"].get<std::string>());
      if (event == "text" && e["path"] == "Canvas/PanelGamePlay/QuestionLabel")
        seen.push_back("question " + e["text"].get<std::string>());
      if (event == "active" && e["path"] == "Canvas/PanelWin")
        seen.push_back(std::string("win panel ") + (e["value"].get<bool>() ? "shown" : "hidden"));
      if (event == "click") seen.push_back("click " + e["path"].get<std::string>());
    }
    return seen;
  }

  // Call this after Run has returned, because it opens the same player folder the game uses. The
  // fallback of -1 tells a missing value from a stored 0.
  std::int32_t Stored(const std::string& key) {
    auto prefs = engine::PlayerPreferences::Open(player.path());
    return prefs->secure().GetInt(key + "_none_com.marblequest.tumble", -1);
  }

  TempDir gameData, player;
  int code = -1;
  std::string errors;
};

TEST_F(LevelFlowSim, AWonLevelLeadsThroughTheWinPanelToTheNextOne) {
  // The wait lets the win panel come up before its button is clicked, and the last frame lets the
  // next level's events reach the trace.
  const auto seen = Run(R"(frames 1
press Levels/Level0/Piece
release
seconds 2.1
click Canvas/PanelWin/Card/BtnNext
frames 1
)");
  ASSERT_EQ(code, 0) << errors;
  // The whole list is compared, so an extra, missing or reordered event of these kinds fails the
  // test.
  EXPECT_EQ(seen, (std::vector<std::string>{"question en 0", "vibrate 500", "particles confetti", "sound sounds/win",
                                            "win panel shown", "click Canvas/PanelWin/Card/BtnNext", "question en 1",
                                            "win panel hidden"}));
  // The two values differ by one: the second level has index 1 here and number 2 below.
  EXPECT_EQ(Stored("HighestQuiz"), 1);
  EXPECT_EQ(Stored("HighestQuizText"), 2);
}

TEST_F(LevelFlowSim, TheLevelListJumpsToAnyLevel) {
  // A frame passes after each click, before the script uses the panel that click opens.
  const auto seen = Run(R"(frames 1
click Canvas/PanelGamePlay/BtnSetting
frames 1
click Canvas/PanelSetting/Card/BtnLevels
frames 1
click Canvas/PanelListLevel/Grid/Level3
frames 1
)");
  ASSERT_EQ(code, 0) << errors;
  // The button's name counts from one and the question from zero, so Level3 leads to question 2.
  EXPECT_EQ(seen.back(), "question en 2");
  EXPECT_EQ(Stored("HighestQuiz"), 2);
  EXPECT_EQ(Stored("HighestQuizText"), 3);
}

}  // namespace
}  // namespace marble::app
