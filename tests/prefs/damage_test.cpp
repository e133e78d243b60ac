// Store files damaged in ways that look healthy at a glance, files that are not ours, and two games
// on one folder: each start either repairs what it can or keeps the old file aside and says so.

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fstream>
#include <vector>

#include "platform/prefs/folder_lock.h"
#include "platform/prefs/mac_key.h"
#include "platform/prefs/moved_aside.h"
#include "tests/prefs/prefs_fixture.h"

namespace marble::testing {
namespace {

// Runs one statement on the store file with SQLite directly, as another program would.
std::vector<std::string> Query(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  std::vector<std::string> rows;
  sqlite3_exec(
      db, sql.c_str(),
      [](void* out, int columns, char** values, char**) {
        std::string row;
        // Columns are joined with "|", and an SQL null becomes the text NULL, because SQLite
        // passes it as a null pointer that cannot be appended.
        for (int i = 0; i < columns; ++i) row += std::string(i ? "|" : "") + (values[i] ? values[i] : "NULL");
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        // Zero tells SQLite to go on with the next row; another value would stop the query.
        return 0;
      },
      &rows, nullptr);
  sqlite3_close(db);
  return rows;
}

// Rewrites one key inside the key index's page only, so the table and its index disagree while
// every page still reads as well formed.
void DamageKeyIndex(const std::filesystem::path& file, const std::string& key, const std::string& replacement) {
  const int pageSize = std::stoi(Query(file, "PRAGMA page_size").at(0));
  // SQLite makes this index itself for the table's text primary key. Its root page is the one
  // rewritten, which works while the index is small enough for its keys to lie there.
  const int root = std::stoi(
      Query(file, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_preferences_1'").at(0));
  std::fstream db(file, std::ios::in | std::ios::out | std::ios::binary);
  std::string page(static_cast<std::size_t>(pageSize), '\0');
  // SQLite counts pages from 1, so page N starts at (N - 1) * pageSize. With pages of 4096 bytes,
  // page 3 starts at 8192.
  db.seekg(static_cast<std::streamoff>(root - 1) * pageSize);
  db.read(page.data(), pageSize);
  const std::size_t at = page.find(key);
  // A failed ASSERT leaves just this helper, before anything is written; the calling test goes on.
  ASSERT_NE(at, std::string::npos) << "the key is not on the index's page";
  // The replacement must be as long as the key, or the bytes after it would shift and the page
  // would no longer be well formed.
  page.replace(at, replacement.size(), replacement);
  db.seekp(static_cast<std::streamoff>(root - 1) * pageSize);
  db.write(page.data(), pageSize);
}

// Counts the names that begin with the prefix: searching backwards from position 0 can match
// nowhere else.
std::size_t FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::size_t found = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    found += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
  return found;
}

TEST_F(PrefsTest, AnIndexThatDisagreesWithItsTableIsRebuiltAndNoWriteIsLost) {
  Open();
  prefs->plain().SetInt("apple", 11);
  prefs->plain().SetInt("pear", 22);
  // The store is closed first, so that the file is changed behind its back and the next Open has
  // to find the damage.
  prefs.reset();
  // The changed key has the same length and still sorts before "pear", so the index page stays in
  // order and just its match with the table is broken.
  DamageKeyIndex(folder / "prefs.db", "apple", "apqle");
  ASSERT_EQ(Query(folder / "prefs.db", "PRAGMA quick_check").at(0), "ok") << "the damage hides from a quick look";

  const std::string log = Open();
  EXPECT_NE(log.find("the index was rebuilt"), std::string::npos) << log;
  EXPECT_NE(log.find((folder / "prefs.db").string()), std::string::npos) << "the message names the file";
  EXPECT_EQ(prefs->plain().GetInt("apple", -1), 11);
  prefs->plain().SetInt("apple", 12);
  EXPECT_EQ(prefs->plain().GetInt("apple", -1), 12);
  prefs.reset();
  EXPECT_EQ(Query(folder / "prefs.db", "SELECT count(*) FROM preferences WHERE key = 'apple'").at(0), "1")
      << "an overwrite replaces the row instead of adding a second one";
}

// Databases another program (or another version) left under our name.
TEST_F(PrefsTest, ADatabaseOfAnotherShapeIsMovedAsideAndAFreshOneStarts) {
  const struct Case {
    const char* what;
    const char* schema;
  } cases[] = {
      {"a column missing", "CREATE TABLE preferences (key TEXT PRIMARY KEY, other INT)"},
      {"no primary key", "CREATE TABLE preferences (key TEXT, value ANY)"},
      {"a view in the table's place", "CREATE TABLE t (key TEXT, value ANY); CREATE VIEW preferences AS SELECT * FROM t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The store of the round before is closed before its files are deleted. The empty folder also
    // lets the count at the end be exactly 1.
    prefs.reset();
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove(entry.path());
    Query(folder / "prefs.db", c.schema);

    const std::string log = Open();
    EXPECT_NE(log.find("moved to"), std::string::npos) << log;
    // A write and a read show that the fresh store works, beyond merely having been opened.
    prefs->secure().SetInt("HighestQuiz", 5);
    EXPECT_EQ(prefs->secure().GetInt("HighestQuiz", 0), 5);
    EXPECT_EQ(FilesStartingWith(folder.path(), "prefs.db.corrupt-"), 1u) << "the other file is kept";
  }
}

TEST(MoveAside, PassesOverNamesTakenEvenBySymlinkLoops) {
  TempDir folder;
  const std::filesystem::path file = folder / "prefs.db";
  folder.Write("prefs.db", "damaged");
  // Loops at every name the move could pick in the next seconds.
  const std::time_t now = std::time(nullptr);
  // Four names are blocked, for this second and the three after it, so the test holds if the clock
  // ticks before the move.
  for (std::time_t t = now; t <= now + 3; ++t) {
    const std::string name = file.string() + ".corrupt-" + std::to_string(t);
    // A link to itself exists as a name but cannot be followed. Asking whether its target exists
    // is then an error and not a plain no, which is why the move is checked for not throwing.
    std::filesystem::create_symlink(name, name);
  }
  std::filesystem::path aside;
  ASSERT_NO_THROW(aside = engine::prefs::MoveAside(file, "corrupt"));
  EXPECT_TRUE(std::filesystem::is_regular_file(aside)) << aside;
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Takes the place of chmod and fails as chmod does, with -1 and the reason in errno, so the
// refusal can be tested on a file the test itself owns.
int RefuseChange(int, mode_t) {
  errno = EPERM;
  return -1;
}

TEST_F(PrefsTest, AKeyOthersCanReadThatCannotBeNarrowedIsReplacedAndSaysSo) {
  Open();
  prefs.reset();
  const std::filesystem::path key = folder / "prefs.key";
  chmod(key.c_str(), 0644);
  // The old key is read before the call, since afterwards the same path holds the new one.
  std::ifstream oldFile(key, std::ios::binary);
  const std::string oldKey((std::istreambuf_iterator<char>(oldFile)), {});

  ::testing::internal::CaptureStderr();
  const engine::prefs::MacKey made = engine::prefs::LoadOrCreateMacKey(key, RefuseChange);
  const std::string log = ::testing::internal::GetCapturedStderr();

  EXPECT_NE(log.find("cannot be narrowed"), std::string::npos) << log;
  EXPECT_EQ(log.find("is now the player's only"), std::string::npos) << "no false comfort";
  // Other users may have read the old key, so keeping its bytes would not do: the new key must
  // differ, be readable by its owner alone, and leave the old file beside it.
  EXPECT_NE(std::string(made.begin(), made.end()), oldKey);
  struct stat info {};
  stat(key.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(FilesStartingWith(folder.path(), "prefs.key.bad-"), 1u);
}

TEST_F(PrefsTest, AnExistingFolderOthersCanReadIsNarrowed) {
  // The folder exists before the store is opened, so its permissions come from here and not from
  // the store's creation of it.
  chmod(folder.path().c_str(), 0755);
  Open();
  struct stat info {};
  stat(folder.path().c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(PrefsTest, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstEnds) {
  Open();
  // The first game still holds the folder here. The error must say that a game is running and name
  // the option that picks another folder.
  try {
    engine::PlayerPreferences::Open(folder.path());
    FAIL() << "a second game opened the same folder";
  } catch (const engine::prefs::FolderInUse& e) {
    EXPECT_NE(std::string(e.what()).find("already running"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("--data-dir"), std::string::npos) << e.what();
  }
  // Closing the first store gives the folder free, and the same path can be opened again.
  prefs.reset();
  EXPECT_NO_THROW(Open());
}

}  // namespace
}  // namespace marble::testing
