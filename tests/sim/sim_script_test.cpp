/*
 * Checks that script text becomes the right list of SimCommand values, and that a bad line is
 * refused with a message naming it. Each test feeds a literal script through Parse, which wraps it
 * in a string stream for ParseScript, then reads the commands by index in script order. One struct
 * serves all commands, so the kind, or the review or fetch part, decides which other fields are
 * worth reading. Failures arrive as a ScriptError, which the last test catches and compares by
 * text.
 */
#include "app/sim_script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace marble::app {
namespace {

std::vector<SimCommand> Parse(const std::string& text) {
  std::istringstream in(text);
  return ParseScript(in);
}

TEST(SimScript, ReadsEveryCommandOfTheVocabulary) {
  const auto commands = Parse(
      "# a walkthrough\n"
      "frames 12\n"
      "seconds 2.5   # wait\n"
      "press 1.5 -2\n"
      "press Levels/Dress/Hat\n"
      "move 0 3\n"
      "move Levels/Dress/Head\n"
      "release\n"
      "click Canvas/PanelWin/Next\n"
      "network off\n"
      "focus on\n"
      "pause off\n"
      "pref HighestQuiz 9\n"
      "remote timeHintHand   5 \n"
      "\n"
      "scene MainMenu\n");
  // Sixteen lines of text give fourteen commands, because the comment line and the blank line
  // yield none. The assertion is fatal since the checks below index up to 13.
  ASSERT_EQ(commands.size(), 14u);
  using K = SimCommand::Kind;
  EXPECT_EQ(commands[0].kind, K::Frames);
  EXPECT_EQ(commands[0].count, 12);
  EXPECT_EQ(commands[0].line, 2);
  EXPECT_DOUBLE_EQ(commands[1].seconds, 2.5);
  // Fatal, as the next check dereferences the optional. A press holds either a point or a path:
  // with a path the point stays empty.
  ASSERT_TRUE(commands[2].point);
  EXPECT_FLOAT_EQ(commands[2].point->y, -2);
  EXPECT_EQ(commands[3].path, "Levels/Dress/Hat");
  EXPECT_FALSE(commands[3].point);
  EXPECT_EQ(commands[5].path, "Levels/Dress/Head");
  EXPECT_EQ(commands[6].kind, K::Release);
  EXPECT_EQ(commands[7].path, "Canvas/PanelWin/Next");
  EXPECT_EQ(commands[8].kind, K::Network);
  EXPECT_FALSE(commands[8].on);
  EXPECT_TRUE(commands[9].on);
  EXPECT_EQ(commands[11].key, "HighestQuiz");
  EXPECT_EQ(commands[11].number, 9);
  EXPECT_EQ(commands[12].key, "timeHintHand");
  // Blanks around the text are dropped: "   5 " is read as "5", and it stays text where pref
  // stores a number.
  EXPECT_EQ(commands[12].text, "5");
  EXPECT_EQ(commands[13].kind, K::Scene);
  EXPECT_EQ(commands[13].line, 16);
}

TEST(SimScript, RemoteTextKeepsItsInnerSpacesAndMayBeEmpty) {
  const auto commands = Parse("remote greeting hello  there\nremote empty\n");
  EXPECT_EQ(commands[0].text, "hello  there");
  // A key alone is accepted here, while "pref HighestQuiz" without a value is an error.
  EXPECT_EQ(commands[1].text, "");
}

TEST(SimScript, ReviewLinesScriptTheInAppReviewStandIn) {
  const auto c = Parse("review ok\nreview fail -100\nreview latency 1.5\nreview sheet 4 5\nreview sheet 0.5\n");
  using P = SimCommand::ReviewPart;
  ASSERT_EQ(c.size(), 5u);
  for (const SimCommand& line : c) EXPECT_EQ(line.kind, SimCommand::Kind::Review);
  EXPECT_EQ(c[0].review, P::Ok);
  EXPECT_EQ(c[1].review, P::Fail);
  // The error code goes into number and may be negative; latency and the sheet's duration go into
  // seconds.
  EXPECT_EQ(c[1].number, -100);
  EXPECT_EQ(c[2].review, P::Latency);
  EXPECT_DOUBLE_EQ(c[2].seconds, 1.5);
  EXPECT_EQ(c[3].review, P::Sheet);
  EXPECT_DOUBLE_EQ(c[3].seconds, 4);
  EXPECT_EQ(c[3].stars, 5);
  EXPECT_EQ(c[4].stars, 0) << "\"Not now\" unless a rating is given";
}

TEST(SimScript, ServerFetchAndAnalyticsLinesScriptTheServicesAnswers) {
  const auto c = Parse(
      "server maxCountToShowAds 3000\n"
      "server greeting hello  there\n"
      "fetch ok\nfetch error\nfetch pending\nfetch cancelled\n"
      "fetch throttled 90\nfetch latency 0.25\n"
      "analytics deps UnavailableUpdating\n");
  ASSERT_EQ(c.size(), 9u);
  using K = SimCommand::Kind;
  using F = SimCommand::FetchPart;
  EXPECT_EQ(c[0].kind, K::Server);
  EXPECT_EQ(c[0].key, "maxCountToShowAds");
  EXPECT_EQ(c[0].text, "3000");
  EXPECT_EQ(c[1].text, "hello  there");
  // Same order as the fetch lines in the script, so parts[i] belongs to command 2 + i, after the
  // two server lines.
  const F parts[] = {F::Ok, F::Error, F::Pending, F::Cancelled, F::Throttled, F::Latency};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(c[2 + i].kind, K::Fetch);
    EXPECT_EQ(c[2 + i].fetch, parts[i]) << i;
  }
  // Throttled and latency both keep their argument in seconds, and only the fetch part tells them
  // apart.
  EXPECT_DOUBLE_EQ(c[6].seconds, 90);
  EXPECT_DOUBLE_EQ(c[7].seconds, 0.25);
  EXPECT_EQ(c[8].kind, K::AnalyticsDeps);
  // The status is kept as text although it is checked while parsing: "Missing" is refused in the
  // next test.
  EXPECT_EQ(c[8].text, "UnavailableUpdating");
}

TEST(SimScript, ABadLineIsNamedByItsNumber) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"frames 1\njump 3\n", "script line 2: unknown command 'jump'"},
      {"frames many\n", "script line 1: the frame count must be a whole number"},
      {"frames -1\n", "script line 1: the frame count must be a whole number"},
      {"\n\nseconds x\n", "script line 3: the seconds must be a number"},
      {"seconds -2\n", "script line 1: the seconds must lie between"},
      {"press left 2\n", "script line 1: x must be a number, not 'left'"},
      {"press 1 2 3\n", "script line 1: expected 'press X Y' or 'press PATH'"},
      {"release now\n", "script line 1: expected 'release'"},
      {"network maybe\n", "script line 1: expected 'on' or 'off'"},
      {"pref HighestQuiz\n", "script line 1: expected 'pref KEY INT'"},
      {"pref HighestQuiz 99999999999\n", "script line 1: the stored value must be a whole number"},
      {"click\n", "script line 1: expected 'click PATH'"},
      {"review\n", "script line 1: expected 'review ok', 'review fail CODE'"},
      {"review fail 0\n", "script line 1: 0 is the code of no error"},
      {"review fail soon\n", "script line 1: the error code must be a whole number"},
      {"review latency -1\n", "script line 1: the latency must lie between 0 and 3600 seconds"},
      {"review sheet 2 6\n", "script line 1: the stars must be a whole number from 0 to 5, not '6'"},
      {"review sheet\n", "script line 1: expected 'review sheet SECONDS [STARS]'"},
      {"server\n", "script line 1: expected 'server KEY TEXT'"},
      {"fetch\n", "script line 1: expected 'fetch ok|error|pending|cancelled'"},
      {"fetch sometimes\n", "script line 1: expected 'fetch ok|error|pending|cancelled'"},
      {"fetch ok 3\n", "script line 1: expected 'fetch ok|error|pending|cancelled'"},
      {"fetch throttled\n", "script line 1: expected 'fetch ok|error|pending|cancelled'"},
      {"fetch latency soon\n", "script line 1: the seconds must be a number"},
      {"fetch throttled -5\n", "script line 1: the seconds must lie between 0 and 100000"},
      {"analytics deps\n", "script line 1: expected 'analytics deps STATUS'"},
      {"analytics status Available\n", "script line 1: expected 'analytics deps STATUS'"},
      {"analytics deps Missing\n", "script line 1: 'Missing' is not a dependency status"},
  };
  for (const Case& c : cases) {
    try {
      Parse(c.script);
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const ScriptError& e) {
      // A substring is enough, so a case may give just the start of a long message. Any other
      // exception type passes this handler and fails the test.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace marble::app
