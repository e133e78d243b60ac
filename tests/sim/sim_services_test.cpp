// The runner's scripting of the services: what the remote configuration server answers and how
// its fetches end, the analytics dependency status, and the threads the trace names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/sim_run.h"
#include "tests/threads/test_http_server.h"

namespace marble::testing {
namespace {

using Json = nlohmann::json;

// One log event of the trace, reduced to what these tests compare.
struct LogLine {
  std::string text;
  std::string thread;  // "main" when the trace names none
  int frame;
};

// Picks the log events out of the trace in the order they were written. The thread key is optional
// in an event, hence the default, whereas text and frame must be there.
std::vector<LogLine> Logs(const SimResult& r) {
  std::vector<LogLine> lines;
  for (const Json& line : r.trace)
    if (line["event"] == "log")
      lines.push_back({line["text"], line.value("thread", std::string("main")), line["frame"].get<int>()});
  return lines;
}

// The log texts written after the fetch was asked for.
std::vector<std::string> AfterFetching(const SimResult& r) {
  // Starts after the first "Fetching data..." line and leaves that line out. If it was never
  // logged the result is empty, so a test expecting texts fails instead of reading past the end.
  const std::vector<LogLine> lines = Logs(r);
  auto it = std::find_if(lines.begin(), lines.end(), [](const LogLine& l) { return l.text == "Fetching data..."; });
  std::vector<std::string> texts;
  if (it == lines.end()) return texts;
  for (++it; it != lines.end(); ++it) texts.push_back(it->text);
  return texts;
}

// Copies the events of one kind in trace order, with all their fields. An empty result means that
// the run emitted none.
std::vector<Json> Events(const SimResult& r, const std::string& kind) {
  std::vector<Json> events;
  std::copy_if(r.trace.begin(), r.trace.end(), std::back_inserter(events), [&](const Json& l) { return l["event"] == kind; });
  return events;
}

TEST(SimServices, EachScriptedEndingOfAFetchLogsItsOwnTextsOnTheWorker) {
  // The texts are the complete expected list in order, not a selection. The throttled case shows
  // the arithmetic: the simulated clock reads 00:00:00 and 90 seconds are scripted, so the end of
  // the throttling is logged as 00:01:30.
  struct Case {
    std::string script;
    std::vector<std::string> texts;
    bool activated;
  } cases[] = {
      {"fetch ok\n",
       {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time 2026-01-01 00:00:00)."},
       true},
      {"fetch error\n", {"Fetch encountered an error.", "Fetch failed for unknown reason"}, false},
      {"fetch throttled 90\n", {"Fetch encountered an error.", "Fetch throttled until 2026-01-01 00:01:30"}, false},
      {"fetch pending\n", {"Fetch completed successfully!", "Latest Fetch call still pending."}, false},
      {"fetch cancelled\n", {"Fetch canceled."}, false},
  };
  for (const Case& c : cases) {
    TempDir player;
    // The server's key differs from the one already active, so the saved file can show which set
    // is in force. The script's ending line comes before the frames in which the fetch runs.
    const SimResult r = Sim(player, "server maxCountToShowAds 300\nremote timeHintHand 8\n" + c.script + "frames 6\n");
    ASSERT_EQ(r.code, 0) << r.errors;
    std::vector<std::string> texts = AfterFetching(r);
    // Lines starting with "remote configuration" are not among the texts compared, so they are
    // dropped before the exact match.
    std::erase_if(texts, [](const std::string& t) { return t.starts_with("remote configuration"); });
    EXPECT_EQ(texts, c.texts) << c.script;
    for (const LogLine& line : Logs(r)) {
      // Goes through the full log because AfterFetching keeps no threads. The space in "Fetch "
      // matters: it keeps "Fetching data..." out of the check.
      if (line.text.starts_with("Fetch ") || line.text.starts_with("Remote data") || line.text.starts_with("Latest")) {
        EXPECT_EQ(line.thread, "remote-config") << line.text;
      }
    }
    const std::vector<Json> activations = Events(r, "remote");
    const bool activated = std::any_of(activations.begin(), activations.end(),
                                       [](const Json& e) { return e["action"] == "activate"; });
    EXPECT_EQ(activated, c.activated) << c.script;
    // Only an activation replaces what an earlier run (here the runner's `remote`) made active.
    std::ifstream saved(player / "remote_config.json");
    if (c.activated) {
      ASSERT_TRUE(saved) << c.script;
      // The whole object is compared: timeHintHand is gone, so activation replaces the set and
      // does not merge into it. The value is the string "300", not a number.
      EXPECT_EQ(Json::parse(saved), Json::parse(R"({"maxCountToShowAds": "300"})"));
    } else {
      EXPECT_FALSE(saved) << c.script;
    }
  }
}

TEST(SimServices, AFetchsLatencyIsTheRunnersClockNotTheMachines) {
  TempDir player;
  const SimResult r = Sim(player, "fetch latency 0.5\nserver IsAppOpen true\nseconds 1\n");
  ASSERT_EQ(r.code, 0) << r.errors;
  // Both start at -1 to mark an event not seen. Without a fetch the assertion below stops the
  // test; without an answer the difference is negative and fails the lower bound.
  double asked = -1, answered = -1;
  for (const Json& e : Events(r, "remote")) {
    if (e["action"] == "fetch") asked = e["time"];
    if (e["action"] == "fetched") answered = e["time"];
  }
  ASSERT_GE(asked, 0);
  // The small allowance absorbs rounding in the summed frame times. The upper bound adds two
  // frames of 1/60 s, so the answer must come between 0.5 and about 0.533 s after the request.
  EXPECT_GE(answered - asked, 0.5 - 1e-9);
  EXPECT_LT(answered - asked, 0.5 + 2.0 / 60) << "answered in the first frame the latency has passed";
  // The same script gives the same trace, however busy the machine.
  TempDir again;
  // A new folder is needed, since values stored by the first run could change what the second one
  // does. The traces are compared whole, times included.
  EXPECT_EQ(Sim(again, "fetch latency 0.5\nserver IsAppOpen true\nseconds 1\n").trace, r.trace);
}

TEST(SimServices, UnavailableDependenciesStopTheFetchButNotTheEvents) {
  TempDir player;
  const SimResult r = Sim(player, "analytics deps UnavailablePermission\nserver maxCountToShowAds 300\nframes 6\n");
  ASSERT_EQ(r.code, 0) << r.errors;
  const std::vector<Json> analytics = Events(r, "analytics");
  const auto check = std::find_if(analytics.begin(), analytics.end(), [](const Json& e) { return e.contains("dependencies"); });
  // Fatal because the iterator is dereferenced next.
  ASSERT_NE(check, analytics.end());
  EXPECT_EQ((*check)["dependencies"], "UnavailablePermission");
  EXPECT_EQ((*check)["thread"], "analytics");
  EXPECT_TRUE(std::none_of(analytics.begin(), analytics.end(), [](const Json& e) { return e.contains("collection"); }));
  EXPECT_TRUE(Events(r, "remote").empty()) << "no defaults, no fetch";
  const std::vector<LogLine> logs = Logs(r);
  // The status has to appear inside a longer message; a line consisting of the bare status does
  // not count.
  EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const LogLine& l) {
    return l.text.find("UnavailablePermission") != std::string::npos && l.text != "UnavailablePermission";
  }));
  // The level-start event still goes to the service, on the main thread.
  const auto start = std::find_if(analytics.begin(), analytics.end(), [](const Json& e) {
    // Analytics events need not have a name, as the dependency check shows by its own key, so the
    // lookup supplies an empty default.
    return e.value("name", std::string()) == "level_start_version_100_001";
  });
  ASSERT_NE(start, analytics.end());
  EXPECT_EQ((*start)["thread"], "main");
}

TEST(SimServices, AnOfflineFreshInstallPlaysOnItsDefaults) {
  TempDir player;
  // No server scripted and no address given: the fetch fails and nothing is made active.
  const SimResult r = Sim(player, "frames 6\n");
  ASSERT_EQ(r.code, 0) << r.errors;
  const std::vector<std::string> texts = AfterFetching(r);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Fetch completed successfully!"), 0);
  // Exactly one failure line, so a fetch that is silently skipped or repeated within these six
  // frames fails too.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Fetch failed for unknown reason"), 1);
  EXPECT_FALSE(std::ifstream(player / "remote_config.json"));
}

TEST(SimServices, EventsAreKeptInThePlayersDataFolder) {
  TempDir player;
  ASSERT_EQ(Sim(player, "frames 2\n").code, 0);
  std::ifstream in(player / "analytics.jsonl");
  ASSERT_TRUE(in);
  std::string line;
  // Only the first line is read, and it must parse as JSON by itself.
  ASSERT_TRUE(std::getline(in, line));
  const Json first = Json::parse(line);
  EXPECT_EQ(first["name"], "level_start_version_100_001");
  // An event without parameters is stored with an empty object, not with null.
  EXPECT_EQ(first["parameters"], Json::object());
  EXPECT_TRUE(first["time"].is_number());
}

TEST(SimServices, TheAnalyticsComponentIsOneForTheWholeRun) {
  TempDir player;
  // Opening the first scene again makes a second component, which gives way to the first.
  const SimResult r = Sim(player, "frames 3\nscene Splash\nframes 8\n");
  ASSERT_EQ(r.code, 0) << r.errors;
  const std::vector<LogLine> logs = Logs(r);
  // The eight frames after the scene change give a second component time to start its own fetch,
  // which would raise this count to 2.
  EXPECT_EQ(std::count_if(logs.begin(), logs.end(), [](const LogLine& l) { return l.text == "Fetching data..."; }), 1);
  const std::vector<Json> analytics = Events(r, "analytics");
  EXPECT_EQ(std::count_if(analytics.begin(), analytics.end(), [](const Json& e) { return e.contains("dependencies"); }), 1);
}

// The real executable, fetching by HTTP from the address an option or the environment gives.
TEST(SimServices, TheExecutableFetchesFromTheAddressTheOptionOrTheEnvironmentGives) {
  // One server serves all three cases, so its request count adds up to the end of the test. In the
  // last case the environment points to another path, which shows that the option wins over the
  // environment.
  TestHttpServer server;
  server.On("/config", 200, R"({"maxCountToShowAds": "300"})");
  struct Case {
    std::string before;  // environment
    std::string after;   // options
  } cases[] = {
      {"", " --remote-config '" + server.Url("/config") + "'"},
      {"MARBLE_REMOTE_CONFIG_URL='" + server.Url("/config") + "' ", ""},
      {"MARBLE_REMOTE_CONFIG_URL='" + server.Url("/elsewhere") + "' ", " --remote-config '" + server.Url("/config") + "'"},
  };
  for (const Case& c : cases) {
    TempDir player;
    // The script is passed with <<<, which bash understands but a plain sh may not, hence the
    // explicit bash -c. Paths and addresses are in single quotes within its double quotes, so they
    // must contain neither. Error output is merged in to be shown when a check fails.
    const std::string command = c.before + MARBLE_EXECUTABLE + " sim --game-data '" + MARBLE_GAME_DATA_DIR +
                                "' --data-dir '" + player.path().string() + "' --scene MainMenu" + c.after +
                                " <<< 'frames 6' 2>&1";
    FILE* pipe = popen(("bash -c \"" + command + "\"").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // pclose waits for the program to end, so the saved file can be read afterwards. It returns a
    // wait status, from which the exit code has to be extracted.
    ASSERT_EQ(WEXITSTATUS(pclose(pipe)), 0) << output;
    // The trace names the address used, which tells the cases apart even where the saved values
    // would be equal.
    EXPECT_NE(output.find(R"("address":")" + server.Url("/config") + "\""), std::string::npos) << output;
    EXPECT_NE(output.find("Fetch completed successfully!"), std::string::npos) << output;
    std::ifstream saved(player / "remote_config.json");
    ASSERT_TRUE(saved) << c.before << c.after;
    EXPECT_EQ(Json::parse(saved), Json::parse(R"({"maxCountToShowAds": "300"})"));
  }
  EXPECT_EQ(server.requests(), 3);
}

}  // namespace
}  // namespace marble::testing
