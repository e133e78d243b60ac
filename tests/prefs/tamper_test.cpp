// The wrapper refuses values it did not write for that key with this install's key: the read
// falls back to the caller's default, says so in the log, and leaves the stored text alone.

#include <filesystem>

#include "tests/prefs/prefs_fixture.h"

namespace marble::testing {
namespace {

class TamperTest : public PrefsTest {
 protected:
  void SetUp() override {
    Open();
    prefs->secure().SetInt("HighestQuiz", 5);
    prefs->secure().SetInt("Other", 99);
  }

  void ExpectRefused(const std::string& key, const std::string& text) {
    Overwrite(key, text);
    const auto [value, log] = ReadSecure(key, -1);
    EXPECT_EQ(value, -1) << text;
    EXPECT_NE(log.find("stored value '" + key + "'"), std::string::npos) << log;
    EXPECT_EQ(Stored(key), text) << "nothing stored is thrown away";
  }
};

TEST_F(TamperTest, EditedTextIsRefused) {
  const std::string genuine = Stored("HighestQuiz");
  const std::string mac = genuine.substr(genuine.find(':') + 1);
  std::string flipped = genuine;
  flipped.back() = flipped.back() == '0' ? '1' : '0';
  const std::string cases[] = {
      "99:" + mac,          // value raised by hand
      flipped,              // MAC damaged
      "5",                  // MAC dropped
      "5:",                 // empty MAC
      ":" + mac,            // value dropped
      " 5:" + mac,          // value with padding
      "5x:" + mac,          // value with trailing text
      "99999999999:" + mac, // value outside the integer range
      "garbage",
      "",
  };
  for (const std::string& text : cases) ExpectRefused("HighestQuiz", text);
}

TEST_F(TamperTest, AValueCopiedFromAnotherKeyIsRefused) {
  ExpectRefused("HighestQuiz", Stored("Other"));
}

TEST_F(TamperTest, AnIntegerPutInPlaceOfTheTextIsRefused) {
  prefs->plain().SetInt(engine::prefs::AuthenticatedPreferences::StoredKey("HighestQuiz"), 50);
  const auto [value, log] = ReadSecure("HighestQuiz", -1);
  EXPECT_EQ(value, -1);
  EXPECT_NE(log.find("not in the expected form"), std::string::npos) << log;
}

TEST_F(TamperTest, AValueFromAnotherInstallIsRefused) {
  const std::string fromHere = Stored("HighestQuiz");
  TempDir otherFolder;
  auto other = engine::PlayerPreferences::Open(otherFolder.path());
  other->plain().SetString(engine::prefs::AuthenticatedPreferences::StoredKey("HighestQuiz"), fromHere);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(other->secure().GetInt("HighestQuiz", -1), -1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("integrity"), std::string::npos);
}

TEST_F(TamperTest, AGenuineValueStillReadsAfterARefusedOne) {
  ExpectRefused("HighestQuiz", "garbage");
  prefs->secure().SetInt("HighestQuiz", 6);
  EXPECT_EQ(ReadSecure("HighestQuiz", -1).first, 6);
}

}  // namespace
}  // namespace marble::testing
