/*
 * Checks the headless runner both inside the test process and as the real executable. Most tests
 * hand a script and a player folder to Sim, then look at the exit code, the error text and the
 * JSON trace it returns. Stored progress is read back by opening the same folder directly. Only
 * one game may hold that folder at a time, so each run has to be over before the next one starts
 * or the stored value is read.
 */
#include "app/sim_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "platform/prefs.h"
#include "tests/support/sim_run.h"
#include "tests/support/temp_dir.h"

namespace marble::app {
namespace {

using Json = nlohmann::json;
using marble::testing::Sim;
using marble::testing::SimResult;
using marble::testing::TempDir;

const std::string kStoredProgress = "HighestQuiz_none_com.marblequest.tumble";

// The preferences are closed again on return, which leaves the folder free for another run. A
// result of -1 means that nothing was stored.
std::int32_t StoredProgress(const TempDir& player) {
  auto prefs = engine::PlayerPreferences::Open(player.path());
  return prefs->secure().GetInt(kStoredProgress, -1);
}

TEST(SimRunner, ASecondGameOnTheSameDataFolderSaysSoAndExits) {
  TempDir player;
  // Holding the preferences open plays the part of a first game that is still running.
  auto running = engine::PlayerPreferences::Open(player.path());
  const SimResult r = Sim(player, "frames 2\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.errors.find("already running with the player data folder"), std::string::npos) << r.errors;
  // The folder has to be released before the second run, or that run would be turned away as well.
  running.reset();
  EXPECT_EQ(Sim(player, "frames 2\n").code, 0) << "the folder is free again once the first game ends";
}

TEST(SimRunner, OpensTheGameSceneAndTheRootLogsItsVersion) {
  TempDir player;
  SimResult r = Sim(player, "frames 2\n");
  ASSERT_EQ(r.code, 0) << r.errors;
  // Notification and ASSIGN_KEY lines are dropped so that the fixed positions 0 to 3 checked below
  // hold the scene and version lines.
  std::erase_if(r.trace, [](const Json& line) {
    return line["event"] == "notification" || (line["event"] == "log" && line["text"].get<std::string>().starts_with("ASSIGN_KEY"));
  });
  ASSERT_GE(r.trace.size(), 4u);
  // The first scene's creation steps make the root, which the game scene's load keeps.
  EXPECT_EQ(r.trace[0], Json::parse(R"({"frame":0,"time":0.0,"event":"scene","name":"Splash"})"));
  EXPECT_EQ(r.trace[1], Json::parse(R"({"frame":0,"time":0.0,"event":"scene","name":"MainMenu"})"));
  EXPECT_EQ(r.trace[2]["event"], "log");
  // The version is logged at error level although nothing has failed; the run still ends with code
  // 0.
  EXPECT_EQ(r.trace[2]["level"], "error");
  EXPECT_EQ(r.trace[2]["text"], "VERSION: 1.0.0");
  EXPECT_EQ(r.trace[2]["frame"], 1);
  EXPECT_EQ(r.trace[3]["text"], "VERSION1: 100");
  // Every line carries frame, time and event, in that order.
  for (const Json& line : r.trace)
    EXPECT_TRUE(line.contains("frame") && line.contains("time") && line.contains("event")) << line;
}

TEST(SimRunner, AScriptedReviewRunsThroughTheRatePrompt) {
  TempDir player;
  // The answer is set to take 0.5 seconds and the sheet to stay for 1 second and give 3 stars,
  // which makes the 1.5 seconds expected below.
  const SimResult r = Sim(player,
                          "pref HighestQuizText 5\n"
                          "frames 2\n"
                          "review latency 0.5\n"
                          "review sheet 1 3\n"
                          "click Canvas/PanelRate/Card/BtnRate\n"
                          "seconds 4\n");
  ASSERT_EQ(r.code, 0) << r.errors;
  std::vector<std::string> steps;
  double requested = 0, closed = 0;
  for (const Json& line : r.trace) {
    if (line["event"] != "review") continue;
    steps.push_back(line["step"]);
    if (line["step"] == "request") requested = line["time"];
    if (line["step"] == "closed") {
      closed = line["time"];
      EXPECT_EQ(line["stars"], 3);
    }
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"request", "answer", "launch", "closed"}));
  // The tolerance of 0.05 seconds is three frames of 1/60 s, since each step can only happen on a
  // frame.
  EXPECT_NEAR(closed - requested, 1.5, 0.05) << "the answer's latency, then the time the sheet stays";
  const auto hidden = std::find_if(r.trace.begin(), r.trace.end(), [](const Json& line) {
    return line["event"] == "active" && line["path"] == "Canvas/PanelRate" && line["value"] == false;
  });
  EXPECT_NE(hidden, r.trace.end()) << "the prompt closes after the sheet";
}

TEST(SimRunner, TimeFollowsTheDeterministicClock) {
  TempDir player;
  const SimResult r = Sim(player, "seconds 0.2\nscene MainMenu\nframes 1\n");
  ASSERT_EQ(r.code, 0) << r.errors;
  const Json& reload = r.trace.back();
  EXPECT_EQ(reload["event"], "scene");
  EXPECT_EQ(reload["frame"], 13);  // 12 frames of 1/60 s, then the load in the next
  // 13 frames of 1/60 s make 0.21666..., which the trace gives rounded to four places.
  EXPECT_EQ(reload["time"], 0.2167);
}

TEST(SimRunner, StoredValuesSurviveARestart) {
  TempDir player;
  ASSERT_EQ(Sim(player, "pref HighestQuiz 5\nframes 1\n").code, 0);
  EXPECT_EQ(StoredProgress(player), 5);
  // This script sets no value, so the 5 read afterwards can only come from what the first run
  // stored.
  ASSERT_EQ(Sim(player, "frames 1\n").code, 0);
  EXPECT_EQ(StoredProgress(player), 5);
}

TEST(SimRunner, ScriptAndDataErrorsStopWithTheReason) {
  TempDir player;
  struct Case {
    std::string script;
    std::optional<std::string> scene;
    std::string message;
  };
  const Case cases[] = {
      {"frames 1\nfly\n", "MainMenu", "marble sim: script line 2: unknown command 'fly'"},
      {"pref Gold 3\n", "MainMenu", "script line 1: 'Gold' is not a stored value"},
      {"press Nowhere/At/All\n", "MainMenu", "script line 1: there is no object at 'Nowhere/At/All'"},
      {"click GameController\n", "MainMenu", "script line 1: there is no button at 'GameController'"},
      {"frames 1\n", "Atlantis", "there is no scene named 'Atlantis'"},
  };
  // All cases share one player folder, so a failed run must also release it. Otherwise the next
  // case would report a game already running instead of its own message.
  for (const Case& c : cases) {
    const SimResult r = Sim(player, c.script, c.scene);
    EXPECT_EQ(r.code, 1) << c.script;
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
  }
}

// Runs the real executable, as CI and the walkthroughs do.
TEST(SimExecutable, SurvivesBeingKilledWithEveryEarlierWriteKept) {
  TempDir player;
  // In each pair, index 0 is the end to read from and index 1 the end to write to.
  int toChild[2], fromChild[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    // The child must drop its own copy of the writing end, or its input would never come to an
    // end.
    close(toChild[1]);
    close(fromChild[0]);
    const std::string dir = player.path().string();
    execl(MARBLE_EXECUTABLE, MARBLE_EXECUTABLE, "sim", "--game-data", MARBLE_GAME_DATA_DIR, "--data-dir", dir.c_str(),
          "--scene", "MainMenu", static_cast<char*>(nullptr));
    // Reached only if the executable could not be started. _exit leaves at once, without running
    // the exit handlers or flushing the buffers copied from the test process.
    _exit(127);
  }
  close(toChild[0]);
  // With this copy left open, the reading loop below would wait forever if the child ended early,
  // because the pipe would never report its end.
  close(fromChild[1]);
  // The write, then a scene load whose trace line says the write has been made, then a long run.
  const std::string script = "pref HighestQuiz 7\nscene MainMenu\nframes 10000000\n";
  // The script is short enough for the pipe's buffer, so it can be written whole before the child
  // reads any of it.
  ASSERT_EQ(write(toChild[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
  close(toChild[1]);
  FILE* out = fdopen(fromChild[0], "r");
  int scenes = 0;
  char buffer[4096];
  // The game scene opens once at the start (after the first scene) and once more for the reload.
  while (scenes < 2 && fgets(buffer, sizeof buffer, out))
    if (std::string(buffer).find(R"("event":"scene","name":"MainMenu")") != std::string::npos) ++scenes;
  ASSERT_EQ(scenes, 2);
  // SIGKILL cannot be caught, so the child gets no chance to save on the way out. At 60 frames a
  // second the script asks for over 166,000 seconds of game time, which keeps the child busy until
  // then.
  kill(pid, SIGKILL);
  int status = 0;
  // Waiting makes sure the child is gone before its folder is opened below.
  waitpid(pid, &status, 0);
  fclose(out);
  // Confirms that the signal ended the child, and not a normal exit that could have saved the
  // value.
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(StoredProgress(player), 7);
}

TEST(SimExecutable, ReportsAScriptErrorWithANonZeroExit) {
  TempDir player;
  player.Write("walk.txt", "frames 1\nwobble\n");
  // The paths are quoted for the shell in case they contain spaces. Error output is joined to
  // standard output because popen captures only the latter.
  const std::string command = std::string(MARBLE_EXECUTABLE) + " sim --game-data '" + MARBLE_GAME_DATA_DIR +
                              "' --data-dir '" + player.path().string() + "' --script '" +
                              (player / "walk.txt").string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  // pclose gives a wait status, from which the exit code has to be extracted.
  const int status = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(output.find("marble sim: script line 2: unknown command 'wobble'"), std::string::npos) << output;
}

}  // namespace
}  // namespace marble::app
