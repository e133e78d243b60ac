/*
 * Checks that a window's size and fullscreen state survive being stored and read back, and that a
 * missing or damaged file yields nothing. Only damage fills in the problem text; a missing file
 * leaves it empty.
 */
#include "app/window_memory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace marble::app {
namespace {

TEST(WindowMemoryTest, TheWindowIsRememberedAndADamagedMemoryCountsAsNone) {
  testing::TempDir folder;
  std::string problem;
  EXPECT_FALSE(RecallWindow(folder.path(), &problem)) << "nothing before the first run";
  EXPECT_TRUE(problem.empty()) << "a first start is no problem";

  EXPECT_EQ(RememberWindow(folder.path() / "new", {800, 600, true}), "") << "the folder is made when missing";
  const auto recalled = RecallWindow(folder.path() / "new");
  ASSERT_TRUE(recalled);
  EXPECT_EQ(recalled->width, 800);
  EXPECT_EQ(recalled->height, 600);
  EXPECT_TRUE(recalled->fullscreen);

  // A zero width, text that is not JSON, an enormous height and a missing fullscreen are each
  // refused.
  for (const char* text : {"{\"width\": 0, \"height\": 600, \"fullscreen\": false}", "not json",
                           "{\"width\": 800, \"height\": 99999999, \"fullscreen\": false}", "{\"width\": 800, \"height\": 600}"}) {
    SCOPED_TRACE(text);
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(folder.path() / "window.json") << text;
    problem.clear();
    EXPECT_FALSE(RecallWindow(folder.path(), &problem));
    EXPECT_NE(problem.find("window.json does not hold a window's width, height and fullscreen"), std::string::npos) << problem;
  }
}

}  // namespace
}  // namespace marble::app
