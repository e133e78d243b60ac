// Remote configuration values without a fetch: the server's reply format, Retry-After, booleans,
// the order a read follows, and the file of activated values a run starts from.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "platform/remote_config.h"
#include "tests/support/game_fixture.h"

namespace marble {
namespace {

using engine::ParseRemoteValues;
using engine::ParseRetryAfter;

// Eight bad replies are tried after the good ones, in three groups: text that does not parse (an
// empty body and a cut-off object included), JSON whose top level is not an object, and an object
// holding a value that is not text. A single bad value refuses the whole reply, and the message
// must name its key, here "a". An empty string is an accepted value, and an empty object gives an
// empty map.
TEST(RemoteValues, AReplyIsAJsonObjectOfKeyToTextAndAnythingElseSaysWhatIsWrong) {
  EXPECT_EQ(ParseRemoteValues(R"({"a": "1", "b": ""})"), (std::map<std::string, std::string>{{"a", "1"}, {"b", ""}}));
  EXPECT_TRUE(ParseRemoteValues("{}").empty());
  struct Case {
    const char* body;
    const char* message;
  } cases[] = {
      {"", "not JSON"},
      {"<html>", "not JSON"},
      {R"({"a": "1")", "not JSON"},
      {R"(["a", "1"])", "not a JSON object"},
      {R"("text")", "not a JSON object"},
      {R"({"a": 1})", "the value of \"a\" is not text"},
      {R"({"a": null})", "the value of \"a\" is not text"},
      {R"({"a": {"b": "c"}})", "the value of \"a\" is not text"},
  };
  for (const Case& c : cases) {
    try {
      // A call that returns runs on into the failure on the next line. An exception not derived
      // from std::runtime_error would pass the catch and end the test as failed.
      ParseRemoteValues(c.body);
      ADD_FAILURE() << "accepted: " << c.body;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.body << ": " << e.what();
    }
  }
}

TEST(RemoteValues, RetryAfterIsSecondsOrAnHttpDate) {
  // Midnight UTC on 1 March 2026 is passed in as the present, so the results do not depend on the
  // clock: 00:02:00 that day is 120 seconds ahead, and 28 February is a day behind and comes out
  // as 0, not as a negative wait.
  const engine::SystemTime now = std::chrono::sys_days{std::chrono::year(2026) / 3 / 1};
  EXPECT_EQ(ParseRetryAfter("120", now), 120);
  EXPECT_EQ(ParseRetryAfter(" 0 ", now), 0) << "white space around the number is allowed";
  EXPECT_EQ(ParseRetryAfter("Sun, 01 Mar 2026 00:02:00 GMT", now), 120);
  EXPECT_EQ(ParseRetryAfter("Sat, 28 Feb 2026 00:00:00 GMT", now), 0) << "a date gone by waits nothing";
  // The result is checked for being there at all, not for being zero: "0" above is a valid wait,
  // while these give no wait. A sign, a fraction, a date cut short and text after a full date are
  // each refused.
  for (const char* bad : {"", "soon", "-5", "1.5", "9999999999", "Sun, 01 Mar 2026", "Sun, 01 Mar 2026 00:02",
                          "Sun, 01 Mar 2026 00:02:00 GMT tomorrow"})
    EXPECT_FALSE(ParseRetryAfter(bad, now)) << bad;
}

TEST(RemoteValues, BooleansAreTheUsualTrueWordsInAnyCase) {
  for (const char* yes : {"1", "true", "TRUE", "t", "Yes", "y", "on"}) EXPECT_TRUE(engine::ConfigValue{yes}.BooleanValue()) << yes;
  // Here white space counts, so " true" is false, unlike the padded " 0 " that Retry-After
  // accepts. Numbers other than 1 are not true either, as "2" shows.
  for (const char* no : {"", "0", "false", "off", "no", "2", " true"}) EXPECT_FALSE(engine::ConfigValue{no}.BooleanValue()) << no;
}

class RemoteStorageTest : public testing::GameFixture {
 protected:
  // Looked up from the current game on each call, so after a second StartGame it reaches the new
  // run's values and not those of the run before.
  engine::RemoteConfig& remote() { return game->Service<engine::RemoteConfig>(); }
  std::filesystem::path file() const { return player / "remote_config.json"; }
};

TEST_F(RemoteStorageTest, AReadTakesTheActiveValueThenTheDefaultThenNothing) {
  StartGame();
  // Defaults go in as typed values and are read back as text, so the form matters: 1.0 must read
  // "1" without a decimal point, and false must read "false". Only "shared" gets an active value
  // as well, which has to win over its default.
  remote().SetDefaultsAsync({{"config_test_int", std::int32_t{1}},
                             {"config_test_float", 1.0},
                             {"config_test_bool", false},
                             {"shared", std::string("default")}});
  remote().SetActive("shared", "active");
  EXPECT_EQ(remote().GetValue("config_test_int").StringValue, "1");
  EXPECT_EQ(remote().GetValue("config_test_float").StringValue, "1");
  EXPECT_EQ(remote().GetValue("config_test_bool").StringValue, "false");
  EXPECT_EQ(remote().GetValue("shared").StringValue, "active");
  // This key has neither an active value nor a default. The read still gives a usable value, empty
  // text, which counts as false.
  EXPECT_EQ(remote().GetValue("IsAppOpen").StringValue, "");
  EXPECT_FALSE(remote().GetValue("IsAppOpen").BooleanValue());
}

TEST_F(RemoteStorageTest, ARunStartsFromTheValuesTheLastOneActivated) {
  player.Write("remote_config.json", R"({"timeHintHand": "12"})");
  StartGame();
  // The stored values can be read as soon as the file is set; no fetch or activation comes in
  // between.
  remote().SetStorageFile(file());
  EXPECT_EQ(remote().GetValue("timeHintHand").StringValue, "12");
  EXPECT_TRUE(Errors().empty());

  StartGame();  // a run without the file set reads nothing of it: values belong to their engine
  EXPECT_EQ(remote().GetValue("timeHintHand").StringValue, "");
}

TEST_F(RemoteStorageTest, ADamagedFileIsMovedAsideAndTheDefaultsApply) {
  // The three kinds of damage are JSON cut off in the middle, a list where an object belongs, and
  // a number where text belongs. The last parses well, yet it is treated as damage too.
  for (const char* damaged : {"{\"timeHintHand\": ", "[1, 2]", "{\"timeHintHand\": 12}"}) {
    // The folder is emptied for each kind of damage, or the copy set aside in the round before
    // would be counted too and the count below would be 2.
    std::filesystem::remove_all(player.path());
    std::filesystem::create_directories(player.path());
    player.Write("remote_config.json", damaged);
    StartGame();
    remote().SetStorageFile(file());
    EXPECT_EQ(remote().GetValue("timeHintHand").StringValue, "") << damaged;
    ASSERT_EQ(Errors().size(), 1u) << damaged;
    EXPECT_NE(Errors()[0].find("remote_config.json"), std::string::npos) << Errors()[0];
    // The name must be free again after the move, so that the damaged file is not met a second
    // time by the next start.
    EXPECT_FALSE(std::filesystem::exists(file())) << damaged;
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(player.path()))
      if (entry.path().filename().string().starts_with("remote_config.json.bad")) {
        ++aside;
        std::ifstream in(entry.path());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged) << "kept as it was";
      }
    EXPECT_EQ(aside, 1) << damaged;
    // The next round again expects exactly one error, so the lines of this one are dropped first.
    log.lines.clear();
  }
}

}  // namespace
}  // namespace marble
