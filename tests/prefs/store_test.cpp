// The plain store and the wrapper's round trips: what is written is read back, also by the next
// run, and every write is kept by a run that is killed.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>

#include "platform/prefs/sqlite_preference_store.h"
#include "tests/prefs/prefs_fixture.h"

namespace marble::testing {
namespace {

TEST_F(PrefsTest, ValuesSurviveTheNextRun) {
  Open();
  prefs->plain().SetInt("DayCount", 3);
  prefs->plain().SetString("Greeting", "hello");
  prefs->secure().SetInt("HighestQuiz", 41);
  prefs->secure().SetInt("Music", 0);

  Open();
  EXPECT_EQ(prefs->plain().GetInt("DayCount"), 3);
  EXPECT_EQ(prefs->plain().GetString("Greeting"), "hello");
  EXPECT_EQ(prefs->secure().GetInt("HighestQuiz", 0), 41);
  EXPECT_FALSE(prefs->secure().GetBool("Music", true));
  EXPECT_TRUE(prefs->secure().HasKey("Music"));
}

TEST_F(PrefsTest, AbsentKeysGiveTheFallbackAndOverwritesReplace) {
  Open();
  EXPECT_EQ(prefs->plain().GetInt("Missing"), std::nullopt);
  EXPECT_EQ(prefs->plain().GetInt("Missing", 9), 9);
  EXPECT_EQ(prefs->secure().GetInt("Missing", -4), -4);
  EXPECT_TRUE(prefs->secure().GetBool("Missing", true));
  EXPECT_FALSE(prefs->secure().HasKey("Missing"));

  prefs->plain().SetInt("Key", 1);
  prefs->plain().SetInt("Key", 2);
  EXPECT_EQ(prefs->plain().GetInt("Key"), 2);
  prefs->plain().DeleteKey("Key");
  EXPECT_FALSE(prefs->plain().HasKey("Key"));
}

TEST_F(PrefsTest, TheWholeIntegerRangeRoundTrips) {
  Open();
  for (std::int32_t value : {std::numeric_limits<std::int32_t>::min(), -1, 0, 1, 7,
                             std::numeric_limits<std::int32_t>::max()}) {
    prefs->secure().SetInt("Value", value);
    EXPECT_EQ(prefs->secure().GetInt("Value", 12345), value);
  }
}

TEST_F(PrefsTest, OnlyTheStoredOneReadsAsTrue) {
  Open();
  const struct {
    std::int32_t stored;
    bool expected;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& c : cases) {
    prefs->secure().SetInt("Flag", c.stored);
    EXPECT_EQ(prefs->secure().GetBool("Flag", !c.expected), c.expected) << c.stored;
  }
}

TEST_F(PrefsTest, ATextValueIsNotAnInteger) {
  Open();
  prefs->plain().SetString("Name", "12");
  EXPECT_EQ(prefs->plain().GetInt("Name"), std::nullopt);
  prefs->plain().SetInt("Number", 12);
  EXPECT_EQ(prefs->plain().GetString("Number"), std::nullopt);
}

// The player's store puts every write on disk; a walkthrough's throwaway store does not, and still
// reads back what it wrote and keeps it for the rest of its run.
TEST_F(PrefsTest, OnlyAThrowawayStoreSkipsTheDisk) {
  using engine::StoreDurability;
  engine::prefs::SqlitePreferenceStore player(folder / "player.db");
  EXPECT_TRUE(player.PutsWritesOnDisk());
  {
    engine::prefs::SqlitePreferenceStore scratch(folder / "scratch.db", StoreDurability::Throwaway);
    EXPECT_FALSE(scratch.PutsWritesOnDisk());
    scratch.SetInt("HighestQuiz", 7);
    scratch.SetString("Language", "France");
    EXPECT_EQ(scratch.GetInt("HighestQuiz"), 7);
  }
  engine::prefs::SqlitePreferenceStore reopened(folder / "scratch.db", StoreDurability::Throwaway);
  EXPECT_EQ(reopened.GetInt("HighestQuiz"), 7);
  EXPECT_EQ(reopened.GetString("Language"), "France");
}

// A run killed without warning keeps every write that had returned before it died.
TEST_F(PrefsTest, AKilledRunKeepsEveryFinishedWrite) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(ready[0]);
    auto child = engine::PlayerPreferences::Open(folder.path());
    for (int i = 1; i <= 20; ++i) child->secure().SetInt("Level", i);
    const char done = 'x';
    if (write(ready[1], &done, 1) != 1) _exit(2);
    pause();  // killed here, with the store still open
    _exit(0);
  }
  close(ready[1]);
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  close(ready[0]);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  Open();
  EXPECT_EQ(prefs->secure().GetInt("Level", 0), 20);
}

}  // namespace
}  // namespace marble::testing
