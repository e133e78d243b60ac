// The marble command's own words: help on every command, the version, and what it says about a
// command line it cannot follow.
#include "app/cli.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/help.h"

namespace marble::app {
namespace {

// One command line and what it should lead to. Only a part of the text is given, so the pages can
// be reworded elsewhere without breaking the case.
struct Case {
  std::vector<std::string> args;
  int code;
  bool toOut;            // the text goes to the output, not the errors
  std::string expected;  // a part of it
};

// Help that was asked for is a success: code 0, on the output. A command line that cannot be
// followed gives code 2 and writes to the errors, and so does an empty one, though it shows the
// same usage text as --help. Asking for help after a valid option, as in play --size 300x400 -h,
// still shows the page and starts nothing.
TEST(CliTest, HelpVersionAndMistakesSayWhatToDo) {
  for (const Case& c : {
           Case{{"--help"}, 0, true, "usage: marble <command> [options]"},
           Case{{"-h"}, 0, true, "`marble <command> --help` tells more"},
           Case{{"help"}, 0, true, "autoplay          play every level's walkthrough"},
           Case{{"help", "lint"}, 0, true, "usage: marble lint"},
           Case{{"play", "--help"}, 0, true, "F11 or Alt+Enter fills the"},
           Case{{"play", "--size", "300x400", "-h"}, 0, true, "--fullscreen      start on the whole screen"},
           Case{{"sim", "-h"}, 0, true, "usage: marble sim [--scene NAME] [--script FILE]"},
           Case{{"autoplay", "--help"}, 0, true, "--level N         only level N"},
           Case{{"lint", "--help"}, 0, true, "--verbose         also show what SDL"},
           Case{{"--version"}, 0, true, "marble (Marble Tumble Quest) 1."},
           Case{{}, 2, false, "usage: marble <command> [options]"},
           Case{{"fly"}, 2, false, "marble: there is no command 'fly'; the commands are play, sim, autoplay, lint and import-questions"},
           Case{{"play", "--bogus"}, 2, false, "marble play: unknown option '--bogus'\n(marble play --help lists its options)"},
           Case{{"play", "--size", "wide"}, 2, false, "--size takes WIDTHxHEIGHT in pixels"},
       }) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    // Names the failing case by its command line, since all cases share the checks below.
    SCOPED_TRACE("marble " + line);
    std::ostringstream out, errors;
    EXPECT_EQ(Main(c.args, out, errors), c.code);
    // Both calls return a temporary string; binding it to a const reference keeps it alive to the
    // end of the loop body.
    const std::string& text = c.toOut ? out.str() : errors.str();
    EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    EXPECT_TRUE((c.toOut ? errors : out).str().empty()) << "nothing on the other stream";
  }
}

TEST(CliTest, EveryCommandHasAHelpPageWithTheSharedOptions) {
  for (const char* command : {"play", "sim", "autoplay", "lint"}) {
    const std::string page = CommandUsage(command);
    // A search backwards from position 0 can match only at the start, so the page has to open with
    // its usage line.
    EXPECT_EQ(page.rfind(std::string("usage: marble ") + command, 0), 0u) << page;
    EXPECT_NE(page.find("--game-data DIR"), std::string::npos) << command;
  }
  EXPECT_TRUE(CommandUsage("fly").empty());
}

}  // namespace
}  // namespace marble::app
