// A stamp tells whether a file still holds what was read from it, whether the times alone decide
// (a file older than the grain of its times) or its bytes do (one changed just now).
#include "platform/engine/file_stamp.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <thread>

#include "tests/support/temp_dir.h"

namespace marble::testing {
namespace {

using engine::FileStamp;
namespace fs = std::filesystem;

// A window that has always passed: the file's times alone decide, as for a file written long ago.
constexpr std::chrono::nanoseconds kTimesDecide = -std::chrono::hours(1);

// Puts a file's modified time back to what it was, as a copy that keeps times does.
void SetModified(const fs::path& file, const struct stat& before) {
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST(FileStamp, ReadsTheWholeFileAndHoldsWhileItIsUnchanged) {
  TempDir dir;
  dir.Write("a.json", "[1, 2, 3]");
  for (const auto recent : {FileStamp::kRecent, kTimesDecide}) {
    std::string bytes;
    const auto stamp = FileStamp::Read(dir / "a.json", bytes, recent);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(bytes, "[1, 2, 3]");
    EXPECT_TRUE(stamp->StillHolds());
    const auto before = FileStamp::Before(dir / "a.json", recent);
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->StillHolds());
  }
  std::string bytes;
  EXPECT_FALSE(FileStamp::Read(dir / "missing.json", bytes));
  EXPECT_FALSE(FileStamp::Before(dir / "missing.json"));
  EXPECT_FALSE(FileStamp::Read(dir.path(), bytes)) << "a folder is no file";
}

TEST(FileStamp, AnyChangeToTheFileIsSeen) {
  struct Case {
    const char* what;
    std::chrono::nanoseconds recent;
    std::function<void(TempDir&)> change;
  };
  const Case cases[] = {
      {"other bytes of the same length, at once", FileStamp::kRecent,
       [](TempDir& d) { d.Write("a.json", "[4, 5, 6]"); }},
      {"other bytes, the modified time put back", kTimesDecide,
       [](TempDir& d) {
         struct stat before {};
         ASSERT_EQ(stat((d / "a.json").c_str(), &before), 0);
         // Past the grain of the clock that stamps change times (a few milliseconds).
         std::this_thread::sleep_for(std::chrono::milliseconds(30));
         d.Write("a.json", "[4, 5, 6]");
         SetModified(d / "a.json", before);
       }},
      {"the same bytes in another file moved over it", kTimesDecide,
       [](TempDir& d) {
         d.Write("b.json", "[1, 2, 3]");
         fs::rename(d / "b.json", d / "a.json");
       }},
      {"grown", kTimesDecide, [](TempDir& d) { d.Write("a.json", "[1, 2, 3, 4]"); }},
      {"removed", kTimesDecide, [](TempDir& d) { fs::remove(d / "a.json"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("a.json", "[1, 2, 3]");
    std::string bytes;
    const auto read = FileStamp::Read(dir / "a.json", bytes, c.recent);
    const auto before = FileStamp::Before(dir / "a.json", c.recent);
    ASSERT_TRUE(read && before);
    c.change(dir);
    EXPECT_FALSE(read->StillHolds());
    EXPECT_FALSE(before->StillHolds());
  }
}

}  // namespace
}  // namespace marble::testing
