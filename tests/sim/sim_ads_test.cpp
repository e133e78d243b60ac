// The runner's scripting of the mediation SDK stand-in, and a hint paid for by a video.
#include <gtest/gtest.h>

#include <sstream>

#include "app/sim_script.h"
#include "tests/support/sim_run.h"

namespace marble::testing {
namespace {

using app::SimCommand;
using Json = nlohmann::json;

// A bad line makes ParseScript throw a ScriptError, which passes through to the caller.
std::vector<SimCommand> Parse(const std::string& text) {
  std::istringstream in(text);
  return app::ParseScript(in);
}

// Picks the ads lines of one format whose "call" equals the wanted word, or whose "answer" does
// when there is no "call". The value() lookups give an empty default for a missing key, so other
// kinds of line are skipped without an error.
std::vector<Json> AdsEvents(const SimResult& r, const std::string& what, const std::string& format) {
  std::vector<Json> found;
  for (const Json& line : r.trace)
    if (line["event"] == "ads" && line.value("format", "") == format && line.value("call", line.value("answer", "")) == what)
      found.push_back(line);
  return found;
}

TEST(SimAds, AdsLinesScriptEachPartOfTheStandIn) {
  using P = SimCommand::AdsPart;
  const auto c = Parse(
      "ads fill rewarded off\nads fail inter 500 3\nads latency appOpen 2.5\nads display-fail rewarded -7\n"
      "ads watch end\nads watch early 1.5\nads reward late\nads reward late 0.2\n");
  // This must stop the test on a mismatch, because the checks below index up to c[7].
  ASSERT_EQ(c.size(), 8u);
  EXPECT_EQ(c[0].ads, P::Fill);
  EXPECT_EQ(c[0].key, "rewarded");
  EXPECT_FALSE(c[0].on);
  EXPECT_EQ(c[1].ads, P::Fail);
  EXPECT_EQ(c[1].number, 500);
  EXPECT_EQ(c[1].count, 3);
  EXPECT_EQ(c[2].ads, P::Latency);
  EXPECT_DOUBLE_EQ(c[2].seconds, 2.5);
  EXPECT_EQ(c[3].ads, P::DisplayFail);
  EXPECT_EQ(c[3].count, 1) << "once unless a count is given";
  EXPECT_EQ(c[4].ads, P::WatchToEnd);
  EXPECT_EQ(c[5].ads, P::CloseEarly);
  EXPECT_DOUBLE_EQ(c[5].seconds, 1.5);
  EXPECT_EQ(c[6].ads, P::RewardLate);
  EXPECT_DOUBLE_EQ(c[7].seconds, 0.2);
}

TEST(SimAds, BadAdsLinesNameWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"ads\n", "script line 1: expected 'ads fill|fail|latency|display-fail FORMAT ...'"},
      {"ads fill video on\n", "script line 1: expected a format: banner, inter, rewarded or appOpen"},
      {"ads fail inter 0\n", "script line 1: 0 is the code of no error"},
      {"ads fail inter 500 0\n", "script line 1: the count must be a whole number"},
      {"ads latency inter -1\n", "script line 1: the latency must lie between 0 and 3600 seconds"},
      {"ads watch sometimes\n", "script line 1: expected 'ads fill|fail|latency|display-fail FORMAT ...'"},
  };
  for (const auto& [text, start] : cases) {
    try {
      Parse(text);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << text << " was taken";
    } catch (const app::ScriptError& e) {
      // Searching backwards from position 0 can only match at the very start, so this is a prefix
      // test and the rest of the message is free.
      EXPECT_EQ(std::string(e.what()).rfind(start, 0), 0u) << e.what();
    }
  }
}

TEST(SimAds, ScriptedFailuresReachTheGameAndItRetriesOnce) {
  TempDir player;
  // Five failures are scripted but only two are used up, so it is the game that stops asking and
  // not the script that runs out.
  const SimResult r = Sim(player, "ads fail inter 500 5\nseconds 4\n");
  ASSERT_EQ(r.code, 0) << r.errors;
  const auto failed = AdsEvents(r, "loadFailed", "inter");
  ASSERT_EQ(failed.size(), 2u) << "the first load and one retry";
  EXPECT_EQ(failed[0]["code"], 500);
}

TEST(SimAds, AHintPaidForByAWatchedVideo) {
  TempDir player;
  const SimResult r = Sim(player,
                          "pref HighestQuizText 2\npref HighestQuiz 1\nseconds 2\n"
                          "click Canvas/PanelGamePlay/BtnHint\nseconds 7\n");
  ASSERT_EQ(r.code, 0) << r.errors;
  EXPECT_EQ(AdsEvents(r, "reward", "rewarded").size(), 1u);
  EXPECT_EQ(AdsEvents(r, "hidden", "rewarded").size(), 1u);
  bool rewardEvent = false, attribution = false;
  for (const Json& line : r.trace) {
    // Only the beginning of the name is compared, because more text follows the prefix.
    if (line["event"] == "analytics" && line.value("name", "").starts_with("ads_reward_show_version_")) rewardEvent = true;
    if (line["event"] == "attribution" && line.value("name", "") == "af_rewarded") attribution = true;
  }
  EXPECT_TRUE(rewardEvent);
  EXPECT_TRUE(attribution);
}

}  // namespace
}  // namespace marble::testing
