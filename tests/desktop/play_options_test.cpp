/*
 * Checks how command-line words become play options, and which message refuses bad ones. ParseSize
 * is tried directly, while whole command lines go through Read, which feeds an OptionReader to
 * ReadPlayOptions. Refusals arrive as a UsageError, and the tests match only a part of its text,
 * so the rest of the wording may change.
 */
#include "app/play_options.h"

#include <gtest/gtest.h>

namespace marble::app {
namespace {

TEST(PlayOptionsTest, SizeTakesTwoPositiveWholeNumbersJoinedByAnX) {
  EXPECT_EQ(ParseSize("marble play", "540x960"), std::make_pair(540, 960));
  EXPECT_EQ(ParseSize("marble play", "1080X2400"), std::make_pair(1080, 2400));
  // Besides malformed text, the list holds a width of 8193, which is refused for being too large,
  // and spaces, which are not trimmed.
  for (const char* bad : {"0x-3", "0x960", "540x0", "540", "x960", "540x", "54 0x960", "540x960 ", "12x34x5", "8193x10",
                          "-540x960", "540.5x960", "axb", ""}) {
    try {
      ParseSize("marble play", bad);
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find("--size takes WIDTHxHEIGHT"), std::string::npos) << e.what();
      // The quotes are part of the match, so even the empty input has to be shown, as ''.
      EXPECT_NE(std::string(e.what()).find("'" + std::string(bad) + "'"), std::string::npos) << e.what();
    }
  }
}

// Takes the arguments without the program's name; a UsageError passes through to the caller.
PlayOptions Read(std::vector<std::string> args) {
  OptionReader reader("marble play", std::move(args));
  return ReadPlayOptions(reader);
}

TEST(PlayOptionsTest, AWindowByDefaultAndAPictureWithScreenshot) {
  const PlayOptions window = Read({});
  EXPECT_EQ(window.width, 540);
  EXPECT_EQ(window.height, 960);
  EXPECT_FALSE(window.screenshot);
  const PlayOptions picture = Read({"--screenshot", "out.png", "--after", "2.5", "--size", "720x1280"});
  EXPECT_EQ(picture.screenshot, std::filesystem::path("out.png"));
  EXPECT_EQ(picture.after, 2.5);
  EXPECT_EQ(picture.width, 720);
}

TEST(PlayOptionsTest, OptionsThatDoNotGoTogetherAreRefusedByName) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // The value -1 has to be read as the value of --after, not as another option, to get the message
  // about a number.
  for (const Case& c : {Case{{"--after", "3"}, "--after belongs with --screenshot"},
                        Case{{"--screenshot", "a.png", "--fullscreen"}, "--screenshot draws off-screen"},
                        Case{{"--screenshot", "a.png", "--after", "-1"}, "--after takes a number"},
                        Case{{"--screenshot"}, "--screenshot needs a value"},
                        Case{{"--headless", "--fullscreen"}, "--headless has no window"},
                        Case{{"--size", "0x-3"}, "not '0x-3'"},
                        Case{{"--window-size", "5x5"}, "unknown option '--window-size'"}}) {
    try {
      Read(c.args);
      ADD_FAILURE() << "accepted " << c.args.front();
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace marble::app
