/*
 * Replaces files through WriteFileAtomically and checks the content on disk, the returned text,
 * which is empty on success, and what is left in the folder. The failure cases put obstacles at
 * the companion's or the target's path first, then check that what was there is still there.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace marble::engine {
namespace {

// A file that cannot be opened also gives an empty string, so this cannot tell a missing file from
// an empty one.
std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AtomicFileTest, ReplacesTheFileWholeAndLeavesNoCompanionBehind) {
  testing::TempDir dir;
  const auto file = dir.path() / "questions.json";
  // The unnamed stream closes at the end of the statement, so the old text is on disk before the
  // replacement begins.
  std::ofstream(file) << "old rows";
  EXPECT_EQ(WriteFileAtomically(file, "new rows"), "");
  EXPECT_EQ(ReadWhole(file), "new rows");
  EXPECT_EQ(WriteFileAtomically(dir.path() / "fresh.json", ""), "");  // an empty text is a file too
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "fresh.json"));
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".new") << entry.path();
}

// Each way the write can fail keeps the old file as it was, says which file, and cleans up after itself.
TEST(AtomicFileTest, AFailedWriteKeepsTheOldFileAndNamesWhatFailed) {
  struct Case {
    const char* what;
    void (*arrange)(const std::filesystem::path& file);
    const char* named;
  };
  const Case cases[] = {
      {"the companion cannot be created",
       [](const std::filesystem::path& file) { std::filesystem::create_directory(file.string() + ".new"); },
       ".new"},
      {"the target cannot be replaced",
       [](const std::filesystem::path& file) {
         // The file has to go first, because a directory cannot be created under a path that is a
         // file.
         std::filesystem::remove(file);
         std::filesystem::create_directories(file / "inside");  // a directory with something in it
       },
       "cannot replace"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    const auto file = dir.path() / "questions.json";
    std::ofstream(file) << "old rows";
    c.arrange(file);
    // Taken after the arrangement, which may have turned the target into a directory with no text
    // to compare.
    const bool wasFile = std::filesystem::is_regular_file(file);
    const std::string failure = WriteFileAtomically(file, "new rows");
    EXPECT_NE(failure.find(c.named), std::string::npos) << failure;
    EXPECT_NE(failure.find("questions.json"), std::string::npos) << failure;
    if (wasFile) {
      EXPECT_EQ(ReadWhole(file), "old rows");
    } else {
      EXPECT_TRUE(std::filesystem::exists(file / "inside"));
    }
    // Asks for a regular file because in the first case the test's own directory still stands at
    // this path.
    EXPECT_FALSE(std::filesystem::is_regular_file(file.string() + ".new"));
  }
}

}  // namespace
}  // namespace marble::engine
