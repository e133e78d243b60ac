// The analytics component and the scene's remote-configuration check against a real server on
// 127.0.0.1: the log texts of each ending, values kept apart until activation, `Fesh`, throttling,
// failures that keep the previous values, activation kept for the next run, and unavailable
// dependencies.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/analytics.h"
#include "platform/remote_config.h"
#include "services/handle_fire_base.h"
#include "services/my_fire_base_remote_config.h"
#include "tests/threads/test_http_server.h"
#include "tests/threads/thread_fixture.h"

namespace marble::testing {
namespace {

// Tests call Restart first and then usually Open. Restart replaces the engine, while the server
// and the player folder last for the whole test, so stored values and the request count carry over
// from one run to the next.
class RemoteConfigTest : public ThreadFixture {
 protected:
  // The count is sent as text in "/show" and "/hide" but as a bare JSON number in "/numbers",
  // which is well-formed JSON that a fetch must still reject.
  void SetUp() override {
    ThreadFixture::SetUp();
    server.On("/show", 200, R"({"maxCountToShowAds": "300", "timeHintHand": "12"})");
    server.On("/hide", 200, R"({"maxCountToShowAds": "3000"})");
    server.On("/empty", 200, "{}");
    server.On("/fail", 500, "oops");
    server.On("/busy", 429, "", "Retry-After: 120\r\n");
    server.On("/garbage", 200, "<html>not json");
    server.On("/numbers", 200, R"({"maxCountToShowAds": 300})");
  }

  // A fresh run of the game on the same player folder, with the runner's deterministic waits.
  void Restart() {
    // The old engine goes before the log and trace are cleared, so whatever it writes while
    // shutting down is wiped too and the next run starts with empty records.
    game.reset();
    log.lines.clear();
    trace.events.clear();
    engine::EngineConfig config;
    config.gameData = data.path();
    game = std::make_unique<engine::Engine>(std::move(config));
    game->AddLogSink(&log);
    game->SetTraceSink(&trace);
    // With a wait set, a frame holds on for background work that is due, so a reply lands within
    // the few frames Open runs. Tests that measure real frames set this to 0 after Restart.
    game->SetErrandWait(20);
    // The file lies in the player folder, which outlives the engine, so the values one run
    // activates can be read by the next.
    game->Service<engine::RemoteConfig>().SetStorageFile(player.path() / "remote_config.json");
  }

  // Opens a scene with the analytics component and/or the scene's check, fetching from `path`.
  void Open(const std::string& path, bool analytics, bool sceneCheck) {
    // The array is left open here. Each optional object brings its own leading comma, and the
    // closing "]}" is added when the scene is written.
    std::string objects = R"([{"name": "Fesh", "id": "fesh"})";
    // An empty path gives an empty address, not the server's root, so a test can run with no
    // server configured.
    const std::string url = path.empty() ? "" : server.Url(path);
    if (analytics)
      objects += R"(, {"name": "Firebase", "components": [{"type": "HandleFireBase", "fields": {"remoteConfigUrl": ")" +
                 url + R"("}}]})";
    if (sceneCheck)
      objects += R"(, {"name": "Remote", "components": [{"type": "MyFireBaseRemoteConfig", "fields": {"Fesh": "fesh"}}]})";
    data.Write("scenes/Main.json", R"({"objects": )" + objects + "]}");
    // Without the analytics component no scene field carries the address, so it is set on the
    // service, and before the scene opens because the check may fetch from then on.
    if (!analytics) game->Service<engine::RemoteConfig>().SetServerAddress(url);
    game->OpenScene("Main");
    for (int i = 0; i < 6; ++i) game->RunFrame(1.0 / 60);
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& line : log.lines) texts.push_back(line.text);
    return texts;
  }
  // Needs an open scene, as the result is used without a null check. The lookup must also find
  // Fesh while it is hidden, or the false cases could not be read.
  bool FeshShown() const { return game->FindByPath("Fesh", true)->activeSelf(); }
  // Reads the active value as text; a key with neither a value nor a default gives an empty
  // string.
  std::string Value(const std::string& key) const { return game->Service<engine::RemoteConfig>().GetValue(key).StringValue; }

  // TearDown destroys the engine before these members go, so the server and the player folder are
  // there for as long as an engine can use them.
  TestHttpServer server;
  TempDir player;
};

TEST_F(RemoteConfigTest, ASuccessfulFetchIsLoggedFromTheWorkerAndActivatedForTheGame) {
  Restart();
  Open("/show", true, false);
  const std::vector<std::string> texts = Texts();
  // An assertion that ends the test, because the lines below index the first five texts.
  ASSERT_GE(texts.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4),
            (std::vector<std::string>{"Available", "Remote config ready!", "Fetching data...", "Fetch completed successfully!"}));
  // Only the start is compared, since the time that follows differs from run to run.
  EXPECT_TRUE(texts[4].starts_with("Remote data loaded and ready (last fetch time 20")) << texts[4];
  for (const auto& line : log.lines) {
    // The prefix matches both "Fetching data..." and "Fetch completed successfully!": the first
    // must come from the main thread, the second from the worker.
    if (line.text.starts_with("Fetch")) {
      EXPECT_EQ(line.thread, line.text == "Fetching data..." ? "main" : "remote-config") << line.text;
    }
  }
  EXPECT_EQ(Value("maxCountToShowAds"), "300");
  // The reply does not hold this key, so its registered default must still show beside the fetched
  // values.
  EXPECT_EQ(Value("config_test_string"), "default local string");
  EXPECT_EQ(Value("config_test_bool"), "false");
  EXPECT_EQ(Value("IsAppOpen"), "") << "the game's keys have no defaults";
  EXPECT_TRUE(game->Service<engine::Analytics>().collectionEnabled());
}

TEST_F(RemoteConfigTest, AFailedFetchKeepsThePreviousValuesAndIsNeverCalledASuccess) {
  struct Case {
    std::string path;
    std::string line;   // the failure's own log text
    std::string error;  // part of the error line naming what was wrong, if any
  } cases[] = {
      {"/fail", "Fetch failed for unknown reason", "HTTP status 500"},
      {"/garbage", "Fetch failed for unknown reason", "not JSON"},
      {"/numbers", "Fetch failed for unknown reason", "\"maxCountToShowAds\" is not text"},
      {"/busy", "Fetch throttled until 20", ""},
      {"", "Fetch failed for unknown reason", ""},
  };
  for (const Case& c : cases) {
    Restart();
    // Stands for a value activated earlier. A failed fetch must leave 55 in place, so even the 300
    // in the "/numbers" reply may not replace it.
    game->Service<engine::RemoteConfig>().SetActive("maxCountToShowAds", "55");
    Open(c.path, true, false);
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Fetch completed successfully!"), 0) << c.path;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Fetch encountered an error."), 1) << c.path;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.starts_with(c.line); }))
        << c.path;
    // The throttled case and the case without an address name no error text, so this check is
    // skipped for them.
    if (!c.error.empty()) {
      EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [&](const ThreadLog::Line& l) {
        // One and the same error line must hold both the cause and the full address that was
        // asked.
        return l.level == engine::LogLevel::Error && l.text.find(c.error) != std::string::npos &&
               l.text.find(server.Url(c.path)) != std::string::npos;
      })) << c.path;
    }
    EXPECT_EQ(Value("maxCountToShowAds"), "55") << c.path;
  }
  // Read after the loop, so this is the state left by the last case, the one with no address.
  const engine::ConfigInfo info = game->Service<engine::RemoteConfig>().Info();
  EXPECT_EQ(info.lastFetchStatus, engine::FetchStatus::Failure);
}

TEST_F(RemoteConfigTest, ThrottlingLastsAsLongAsRetryAfterSays) {
  Restart();
  // Taken before the request, so the measured span includes the time the request took. With
  // Retry-After at 120 s, the lower bound of 119 leaves a second for rounding and the upper bound
  // of 130 leaves room for a slow machine.
  const auto before = std::chrono::system_clock::now();
  Open("/busy", true, false);
  const engine::ConfigInfo info = game->Service<engine::RemoteConfig>().Info();
  EXPECT_EQ(info.lastFetchFailureReason, engine::FetchFailureReason::Throttled);
  const double seconds = std::chrono::duration<double>(info.throttledEndTime - before).count();
  EXPECT_GE(seconds, 119);
  EXPECT_LT(seconds, 130);

  // Until then a fetch is refused as throttled without asking the server again.
  HandleFireBase::Instance->FetchFireBase();
  for (int i = 0; i < 3; ++i) game->RunFrame(1.0 / 60);
  // Still the single request made while the scene opened, so the second fetch was refused locally.
  EXPECT_EQ(server.requests(), 1);
  const std::vector<std::string> texts = Texts();
  // One line comes from the server's 429 reply and one from the local refusal.
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("Fetch throttled until 20"); }), 2);
  const engine::ConfigInfo again = game->Service<engine::RemoteConfig>().Info();
  EXPECT_EQ(again.throttledEndTime, info.throttledEndTime) << "the refusal does not move the end";
}

// Fesh is hidden only when a fetch succeeds and the count is not 3000. So 300 hides it, and so
// does "{}", which succeeds without any count, while a 500 reply or no address leaves it shown.
TEST_F(RemoteConfigTest, FeshShowsWhileTheActiveCountIsThreeThousandOrNothingWasFetched) {
  struct Case {
    std::string path;
    bool shown;
  } cases[] = {{"/hide", true}, {"/show", false}, {"/empty", false}, {"", true}, {"/fail", true}};
  for (const Case& c : cases) {
    Restart();
    Open(c.path, false, true);
    EXPECT_EQ(FeshShown(), c.shown) << c.path;
    // In these cases isRun is the exact opposite of Fesh being shown.
    EXPECT_EQ(game->FindByPath("Remote", true)->GetComponent<MyFireBaseRemoteConfig>()->isRun(), !c.shown) << c.path;
  }
}

TEST_F(RemoteConfigTest, AnActivatedFetchTakesEffectFromTheStartOfTheNextRun) {
  Restart();
  Open("/show", true, false);
  // Ends the test if the first run never activated 12, since the later checks would then prove
  // nothing about storage.
  ASSERT_EQ(Value("timeHintHand"), "12");
  Restart();
  // No scene is open yet in this run, so 12 can only have come from the storage file.
  EXPECT_EQ(Value("timeHintHand"), "12") << "read before any fetch of this run";
  Open("/fail", true, false);
  EXPECT_EQ(Value("timeHintHand"), "12");
}

TEST_F(RemoteConfigTest, UnavailableDependenciesRegisterNothingAndFetchNothingYetEventsAreLogged) {
  Restart();
  // Must precede Open, because the components ask for the status once their scene runs.
  game->Service<engine::Analytics>().SetScriptedDependencyStatus(engine::DependencyStatus::UnavailableUpdaterequired);
  // "/show" is chosen because its 300 would hide Fesh if a fetch got through, which gives the
  // later check that Fesh is shown its meaning.
  Open("/show", true, true);
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Fetching data..."), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Remote config ready!"), 0);
  // Two error lines are expected with two components in the scene, so neither may pass over the
  // status silently.
  EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                          [](const ThreadLog::Line& l) {
                            return l.level == engine::LogLevel::Error &&
                                   l.text.find("UnavailableUpdaterequired") != std::string::npos;
                          }),
            2);
  // Empty rather than "default local string", which shows that the defaults were not registered
  // either.
  EXPECT_EQ(Value("config_test_string"), "");
  EXPECT_EQ(server.requests(), 0);
  EXPECT_TRUE(FeshShown());
  ASSERT_TRUE(HandleFireBase::Instance);
  HandleFireBase::Instance->LogEventWithString("level_start_version_100_005");
  const auto events = trace.Of("analytics");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back()["name"], "level_start_version_100_005");
}

TEST_F(RemoteConfigTest, BothComponentsFetchEachWithItsOwnCompletion) {
  Restart();
  Open("/hide", true, true);
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Fetching data..."), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Fetch completed successfully!"), 2);
  // The components do not share a reply: each fetch reaches the server.
  EXPECT_EQ(server.requests(), 2);
  EXPECT_TRUE(FeshShown());
}

TEST_F(RemoteConfigTest, TheMainThreadReadsValuesWhileAFetchCompletes) {
  // The delay of 0.2 s lets the main thread read values while the fetch is still under way, which
  // gives ThreadSanitizer a chance to see a race between the two.
  server.On("/late", 200, R"({"maxCountToShowAds": "42"})", "", 0.2);
  Restart();
  game->SetErrandWait(0);  // as on a phone: nothing waits
  Open("/late", true, false);
  // The limit turns a value that never arrives into a failed check instead of an endless loop.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Value("maxCountToShowAds") != "42" && std::chrono::steady_clock::now() < until) game->RunFrame(1.0 / 60);
  EXPECT_EQ(Value("maxCountToShowAds"), "42");
}

TEST_F(RemoteConfigTest, NoFrameWaitsForAServerThatNeverAnswersAndQuittingDoesNotEither) {
  server.On("/silent", 200, "", "", 0, true);
  Restart();
  game->SetErrandWait(0);  // as on a phone: nothing waits
  Open("/silent", true, true);
  using Clock = std::chrono::steady_clock;
  Clock::duration longest{};
  const auto until = Clock::now() + std::chrono::milliseconds(500);
  // Runs frames for half a second of real time and keeps the longest, so a single stalled frame
  // cannot hide in an average.
  while (Clock::now() < until) {
    const auto start = Clock::now();
    game->RunFrame(1.0 / 60);
    longest = std::max(longest, Clock::now() - start);
  }
  EXPECT_EQ(server.requests(), 1) << "the second fetch waits its turn behind the first, as the SDK's do";
  EXPECT_FALSE(log.Has("Fetch completed successfully!"));
  EXPECT_TRUE(FeshShown());
  // A frame that waited for the silent server would take the whole run; a busy machine (the
  // sanitizers, a parallel suite) may still make an ordinary frame slower than 1/60 s.
  EXPECT_LT(std::chrono::duration<double>(longest).count(), 0.25) << "a frame waited for the network";
  const auto quitting = Clock::now();
  game.reset();  // the fetches are cancelled, not waited out to their time limit
  EXPECT_LT(Clock::now() - quitting, std::chrono::seconds(3));
}

}  // namespace
}  // namespace marble::testing
