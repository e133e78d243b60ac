// Remote text is read as a whole number strictly: "12abc" is not 12.
#include "services/remote_numbers.h"

#include <gtest/gtest.h>

#include "platform/remote_config.h"
#include "tests/support/game_fixture.h"

namespace marble {
namespace {

// Both ends of the 32-bit range are accepted and 2147483648, one past the top, gives nothing
// instead of wrapping. The lowest value is written as a subtraction because 2147483648 does not
// fit an int literal. White space is allowed around the number but not within it, so "1 2" is
// refused.
TEST(ParseRemoteInt, TakesWhiteSpaceASignAndDigitsWithinThirtyTwoBitsAndNothingElse) {
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"12", 12},          {"  7 ", 7},        {"\t-3\n", -3},     {"+15", 15},
      {"2147483647", 2147483647},              {"-2147483648", -2147483647 - 1},
      {"12abc", std::nullopt},                 {"abc", std::nullopt}, {"", std::nullopt},
      {"   ", std::nullopt}, {"1e3", std::nullopt}, {"1.5", std::nullopt}, {"+-5", std::nullopt},
      {"--5", std::nullopt}, {"2147483648", std::nullopt}, {"1 2", std::nullopt}, {"0x10", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseRemoteInt(text), expected) << '"' << text << '"';
}

class ReadRemoteIntTest : public testing::GameFixture {};

// Three reads leave exactly one error. " 9 " is a number once its spaces are passed over, and
// TestRewardLv6, which the test never sets, gives nothing without a message.
TEST_F(ReadRemoteIntTest, ANonNumberNamesTheKeyAndTheTextAndAnEmptyValueSaysNothing) {
  StartGame();
  engine::RemoteConfig& remote = game->Service<engine::RemoteConfig>();
  remote.SetActive("timeHintHand", " 9 ");
  remote.SetActive("cappingInterAds", "12abc");
  EXPECT_EQ(ReadRemoteInt("timeHintHand"), 9);
  EXPECT_EQ(ReadRemoteInt("cappingInterAds"), std::nullopt);
  EXPECT_EQ(ReadRemoteInt("TestRewardLv6"), std::nullopt);
  // Stops the test here if the count is wrong, since the next lines index the first error.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("\"cappingInterAds\""), std::string::npos) << Errors()[0];
  EXPECT_NE(Errors()[0].find("\"12abc\""), std::string::npos) << Errors()[0];
}

}  // namespace
}  // namespace marble
