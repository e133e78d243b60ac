// Where the player's data lives, and what happens when its files are damaged or too open.

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/engine.h"
#include "tests/prefs/prefs_fixture.h"

namespace marble::testing {
namespace {

// Sets or clears environment variables for one test and restores them afterwards.
class Environment {
 public:
  // Saves the old value before changing it, as a copy, because the pointer from getenv may not
  // outlive the change. An empty optional records that the variable was not set, which differs
  // from being set to empty text. A null value clears the variable.
  void Set(const char* name, const char* value) {
    if (const char* old = std::getenv(name)) saved_.emplace_back(name, old);
    else saved_.emplace_back(name, std::nullopt);
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~Environment() {
    // Goes backwards so that a variable set twice ends with its first saved value, the one from
    // before the test.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
      else unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The mask drops the file type bits that st_mode also carries, leaving the permissions to compare
// with values such as 0700.
mode_t Permissions(const std::filesystem::path& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

// Returns the paths and not just a count, so a test can look into the file that was kept.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  return found;
}

// The cases go down the order of choice: the given folder, MARBLE_DATA_DIR, XDG_DATA_HOME, then
// .local/share under HOME. The first two are used as they are, while the others get the game's
// identifier added. An empty variable counts as not set, and a relative XDG_DATA_HOME is passed
// over.
TEST(PlayerDataFolder, FollowsTheOverrideThenTheEnvironment) {
  const struct {
    const char* marble;
    const char* xdg;
    const char* home;
    std::optional<std::filesystem::path> override;
    std::filesystem::path expected;
  } cases[] = {
      {"/m", "/x", "/h", "/given", "/given"},
      {"/m", "/x", "/h", std::nullopt, "/m"},
      {"", "/x", "/h", std::nullopt, "/x/com.test.game"},
      {nullptr, "relative", "/h", std::nullopt, "/h/.local/share/com.test.game"},
      {nullptr, nullptr, "/h", std::nullopt, "/h/.local/share/com.test.game"},
  };
  for (const auto& c : cases) {
    // Made inside the loop, so the variables are restored after each case and none leaks into the
    // next.
    Environment env;
    env.Set("MARBLE_DATA_DIR", c.marble);
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    EXPECT_EQ(engine::PlayerDataFolder("com.test.game", c.override), c.expected);
  }
}

TEST(PlayerDataFolder, WithNowhereToGoIsAClearError) {
  Environment env;
  // All three variables are cleared, so the result does not depend on the machine the test runs
  // on.
  env.Set("MARBLE_DATA_DIR", nullptr);
  env.Set("XDG_DATA_HOME", nullptr);
  env.Set("HOME", nullptr);
  EXPECT_THROW(engine::PlayerDataFolder("com.test.game"), engine::PreferenceError);
}

TEST_F(PrefsTest, ANewFolderAndKeyAreThePlayersOnly) {
  // Neither "new" nor "player" exists yet, so opening the store has to make the parent folder too.
  prefs = engine::PlayerPreferences::Open(folder / "new" / "player");
  EXPECT_EQ(Permissions(folder / "new" / "player"), 0700u);
  EXPECT_EQ(Permissions(folder / "new" / "player" / "prefs.key"), 0600u);
}

TEST_F(PrefsTest, AFolderThatCannotBeMadeIsAClearError) {
  // A plain file takes the place of the parent folder, so "player" cannot be made under it. The
  // error must name the path that is in the way.
  folder.Write("occupied", "a file where the folder should be");
  try {
    engine::PlayerPreferences::Open(folder / "occupied" / "player");
    FAIL() << "opened";
  } catch (const engine::PreferenceError& e) {
    EXPECT_NE(std::string(e.what()).find("occupied"), std::string::npos) << e.what();
  }
}

TEST_F(PrefsTest, ADamagedDatabaseIsMovedAsideAndAFreshOneStarts) {
  Open();
  prefs->secure().SetInt("HighestQuiz", 3);
  prefs.reset();
  {
    // Overwrites the header, as a half-written copy or a stray write would.
    std::fstream db(folder / "prefs.db", std::ios::in | std::ios::out | std::ios::binary);
    // These 21 bytes cover the 16-byte text that opens an SQLite file, so it is no longer
    // recognised as a database. The rest of the file stays.
    db.write("not a database at all", 21);
  }
  // SQLite can take newer copies of pages from the write-ahead log, which could hide the damaged
  // header. Removing a file that is not there does no harm.
  std::filesystem::remove(folder / "prefs.db-wal");

  const std::string log = Open();
  EXPECT_NE(log.find("moved to"), std::string::npos) << log;
  // The fresh store starts empty, so the 3 saved earlier is not found and the default comes back.
  EXPECT_EQ(prefs->secure().GetInt("HighestQuiz", 0), 0);
  prefs->secure().SetInt("HighestQuiz", 4);
  EXPECT_EQ(prefs->secure().GetInt("HighestQuiz", 0), 4);
  const auto aside = FilesStartingWith(folder.path(), "prefs.db.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_GT(std::filesystem::file_size(aside.front()), 0u) << "the damaged file is kept for inspection";
}

TEST_F(PrefsTest, AKeyOthersCanReadIsNarrowedAndKeepsWorking) {
  Open();
  prefs->secure().SetInt("HighestQuiz", 8);
  prefs.reset();
  chmod((folder / "prefs.key").c_str(), 0644);

  const std::string log = Open();
  EXPECT_NE(log.find("could be read by other users"), std::string::npos) << log;
  EXPECT_EQ(Permissions(folder / "prefs.key"), 0600u);
  // Narrowing changes the permissions and not the key itself, so a value saved with it before is
  // still accepted.
  EXPECT_EQ(prefs->secure().GetInt("HighestQuiz", 0), 8);
}

TEST_F(PrefsTest, AKeyOfTheWrongLengthIsReplaced) {
  Open();
  prefs->secure().SetInt("HighestQuiz", 8);
  prefs.reset();
  // Overwrites the key with five bytes, while the database with its saved 8 stays as it was.
  folder.Write("prefs.key", "short");

  const std::string log = Open();
  EXPECT_NE(log.find("wrong length"), std::string::npos) << log;
  EXPECT_EQ(FilesStartingWith(folder.path(), "prefs.key.bad-").size(), 1u);
  // Values made with the lost key cannot be trusted any more; new ones work.
  EXPECT_EQ(ReadSecure("HighestQuiz", 0).first, 0);
  prefs->secure().SetInt("HighestQuiz", 9);
  // Opens the store once more: reading 9 afterwards shows that the replacement key was itself
  // stored, and not made anew at this start.
  Open();
  EXPECT_EQ(prefs->secure().GetInt("HighestQuiz", 0), 9);
}

TEST(PlayerPrefs, WithoutAPlayerFolderARunKeepsItsValuesInMemoryUntilItEnds) {
  TempDir data;
  data.Write("app.json", R"({"identifier": "com.test.marble", "version": "1", "productName": "Marble Test", "firstScene": "Main"})");
  // The second run uses the same game data, yet must start at -1 again: the 4 saved by the first
  // ended with its engine at the close of the loop body.
  for (int run = 0; run < 2; ++run) {
    engine::EngineConfig config;
    config.gameData = data.path();
    engine::Engine game(std::move(config));
    EXPECT_FALSE(game.Service<engine::PlayerPrefs>().HasInstalledBackend());
    EXPECT_EQ(engine::PlayerPrefs::Secure().GetInt("HighestQuiz", -1), -1) << "run " << run;
    engine::PlayerPrefs::Secure().SetInt("HighestQuiz", 4);
    engine::PlayerPrefs::Plain().SetString("note", "kept");
    EXPECT_EQ(engine::PlayerPrefs::Secure().GetInt("HighestQuiz", -1), 4);
    EXPECT_EQ(engine::PlayerPrefs::Plain().GetString("note"), "kept");
    // The value is there but holds text, so reading it as a number gives nothing rather than 0.
    EXPECT_FALSE(engine::PlayerPrefs::Plain().GetInt("note").has_value());
  }
}

}  // namespace
}  // namespace marble::testing
