/*
 * Checks where analytics and attribution events end up, and that dependency statuses survive a
 * trip through their names. The file tests build a JSON-lines recorder directly on a path in the
 * player folder and read back either the file or the reported errors. The routing test logs
 * through the current services while memory recorders are installed for a scope, then compares
 * what those recorders, the headless one and the trace each kept. Tests that record events start a
 * game first.
 */
#include "platform/analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/game_fixture.h"

namespace marble {
namespace {

using Json = nlohmann::json;

// Json::parse throws on a line that is not complete JSON, so a raw line break inside a value would
// fail the test. A file that cannot be opened gives an empty list, which the caller's size check
// catches.
std::vector<Json> JsonLines(const std::filesystem::path& file) {
  std::vector<Json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  return lines;
}

class AnalyticsTest : public testing::GameFixture {};

TEST_F(AnalyticsTest, TheFileRecorderAppendsOneJsonObjectALineAcrossRuns) {
  StartGame();
  const std::filesystem::path file = player / "analytics.jsonl";
  const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  {
    // The inner scope destroys this recorder before the next one opens the same file, as the end
    // of a run would.
    auto recorder = engine::MakeJsonLinesRecorder(file);
    recorder->Record({"level_start_version_100_005", {}});
    // The quotes and the line break in the text must be escaped for the event to stay on one line.
    recorder->Record({"mixed", {{"text", std::string("a \"quoted\"\nline")}, {"count", std::int64_t{3}}, {"ratio", 0.5}}});
  }
  engine::MakeJsonLinesRecorder(file)->Record({"next_run", {}});  // the next run adds to the same file

  const std::vector<Json> lines = JsonLines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "level_start_version_100_005");
  EXPECT_EQ(lines[0]["parameters"], Json::object());
  // Time is in seconds since the epoch; the margin of 60 allows for a slow run.
  EXPECT_NEAR(lines[0]["time"].get<double>(), now, 60);
  EXPECT_EQ(lines[1]["parameters"], Json::parse(R"({"text": "a \"quoted\"\nline", "count": 3, "ratio": 0.5})"));
  EXPECT_EQ(lines[2]["name"], "next_run");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsReportedOnce) {
  StartGame();
  // Nothing creates this folder, so the file cannot be opened.
  auto recorder = engine::MakeJsonLinesRecorder(player / "missing-folder" / "analytics.jsonl");
  recorder->Record({"a", {}});
  recorder->Record({"b", {}});
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("missing-folder"), std::string::npos) << Errors()[0];
}

TEST_F(AnalyticsTest, EventsGoToTheTraceAndToTheInstalledRecorderOfThisRunOnly) {
  StartGame();
  // Declared outside the scope so that they outlive their installation and can be read after it.
  engine::MemoryRecorder analytics, attribution;
  {
    engine::InstalledBackend<engine::Analytics> a(game->Service<engine::Analytics>(), &analytics);
    engine::InstalledBackend<engine::Attribution> b(game->Service<engine::Attribution>(), &attribution);
    engine::Analytics::Current().LogEvent("REWARD_VIDEO");
    engine::Analytics::Current().LogEvent("level_hint", "seconds", 2.5);
    engine::Attribution::Current().SendEvent("af_inters", {{"af_level", "12"}});
  }
  engine::Analytics::Current().LogEvent("after");  // the headless recorder keeps it

  ASSERT_EQ(analytics.events().size(), 2u);
  EXPECT_EQ(analytics.events()[1].name, "level_hint");
  ASSERT_EQ(analytics.events()[1].parameters.size(), 1u);
  EXPECT_EQ(std::get<double>(analytics.events()[1].parameters[0].value), 2.5);
  ASSERT_EQ(attribution.events().size(), 1u);
  EXPECT_EQ(std::get<std::string>(attribution.events()[0].parameters[0].value), "12");

  const auto traced = trace.Of("analytics");
  // The trace holds all three analytics events, whichever recorder was installed when each was
  // logged.
  ASSERT_EQ(traced.size(), 3u);
  EXPECT_EQ(traced[1], Json::parse(R"({"name": "level_hint", "parameters": {"seconds": 2.5}, "thread": "main"})"));
  EXPECT_EQ(trace.Of("attribution").at(0),
            Json::parse(R"({"name": "af_inters", "parameters": {"af_level": "12"}, "thread": "main"})"));
  auto& headless = dynamic_cast<engine::MemoryRecorder&>(game->Service<engine::Analytics>().backend());
  // Only the event logged after the scope is here; the two logged inside it went to the installed
  // recorder instead.
  ASSERT_EQ(headless.events().size(), 1u);
  EXPECT_EQ(headless.events()[0].name, "after");

  StartGame();  // a new run starts with nothing recorded
  auto& fresh = dynamic_cast<engine::MemoryRecorder&>(game->Service<engine::Analytics>().backend());
  EXPECT_TRUE(fresh.events().empty());
}

TEST_F(AnalyticsTest, EveryDependencyStatusNameReadsBack) {
  // The loop counts from 0 through UnavailableOther, so a status added after that one would not be
  // checked.
  for (int i = 0; i <= static_cast<int>(engine::DependencyStatus::UnavailableOther); ++i) {
    const auto status = static_cast<engine::DependencyStatus>(i);
    EXPECT_EQ(engine::DependencyStatusNamed(engine::DependencyStatusName(status)), status) << i;
  }
  // Text that names no status must give a result that tests false, not some default status.
  EXPECT_FALSE(engine::DependencyStatusNamed("available"));
  EXPECT_FALSE(engine::DependencyStatusNamed(""));
}

}  // namespace
}  // namespace marble
