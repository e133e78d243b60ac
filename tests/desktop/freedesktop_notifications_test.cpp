// The desktop's reminders reach a real notification service: a private session bus with a mock
// notification daemon on it, both started here and stopped afterwards.

#include "platform/desktop/freedesktop_notifications.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/temp_dir.h"

namespace marble::testing {
namespace {

constexpr const char* kPython = "/usr/bin/python3";  // the system's, which has python3-dbusmock

// Returns the child's pid to the parent, or -1 when fork fails, which Stop ignores. execv does not
// search PATH, so args[0] has to be a full path. When outFd is given it becomes the child's
// standard output. If the program cannot be run, _exit ends the child without running the test
// process's exit handlers or flushing its copied buffers a second time.
pid_t Spawn(const std::vector<std::string>& args, int outFd = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (outFd >= 0) dup2(outFd, STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// The guard matters because kill with 0 or -1 signals whole groups of processes, and -1 is what
// the fixture holds when nothing was started. Waiting afterwards reaps the child, so it is gone
// when this returns.
void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class FreedesktopNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access("/usr/bin/dbus-daemon", X_OK) != 0 || access(kPython, X_OK) != 0)
      GTEST_SKIP() << "needs dbus-daemon and python3-dbusmock (scripts/install-deps.sh)";
    // A private session bus; it prints its address when ready.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    bus_ = Spawn({"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=1"}, pipeFds[1]);
    // With the parent's copy of the write end closed, the bus holds the only one, so a bus that
    // dies without printing gives fgets an end of file instead of an endless wait.
    close(pipeFds[1]);
    FILE* out = fdopen(pipeFds[0], "r");
    char line[512] = {};
    ASSERT_NE(fgets(line, sizeof line, out), nullptr) << "the bus did not start";
    fclose(out);
    std::string address(line);
    address.erase(address.find_last_not_of("\n") + 1);
    oldAddress_ = getenv("DBUS_SESSION_BUS_ADDRESS") ? getenv("DBUS_SESSION_BUS_ADDRESS") : "";
    // Set before the mock daemon is spawned, so that it inherits the private bus's address; the
    // display made later in this process finds the same bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    daemon_ = Spawn({kPython, "-m", "dbusmock", "--template", "notification_daemon", "-l", (dir_ / "calls.log").string()});
  }

  void TearDown() override {
    Stop(daemon_);
    Stop(bus_);
    // A skipped test never started a bus and never changed the variable, so the environment is
    // left alone.
    if (bus_ > 0) {
      if (oldAddress_.empty()) {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
      } else {
        setenv("DBUS_SESSION_BUS_ADDRESS", oldAddress_.c_str(), 1);
      }
    }
  }

  // What the daemon was asked, once it has been asked for `expected` (waiting at most `tenths` of
  // a second).
  std::string CallsContaining(const std::string& expected, int tenths = 100) {
    // The whole log is read again every 100 ms, so the default of 100 tenths waits up to 10 s. On
    // a timeout the last text read is returned, so callers still have to look for the expected
    // words themselves.
    std::string calls;
    for (int i = 0; i < tenths && calls.find(expected) == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      calls = ReadAll(dir_ / "calls.log");
    }
    return calls;
  }

  TempDir dir_;
  pid_t bus_ = -1, daemon_ = -1;
  std::string oldAddress_;
};

TEST_F(FreedesktopNotificationsTest, AReminderReachesTheSessionsNotificationServiceMarkedWhenLate) {
  std::string why;
  auto display = desktop::MakeFreedesktopDisplay("Marble Tumble Quest", why);
  ASSERT_NE(display, nullptr) << why;
  engine::ScheduledNotification n;
  n.request.id = 7;
  n.request.title = "Lunch-break riddle";
  n.request.message = "A new scene is ready for you.";
  // The daemon takes a moment to claim its name: show until it has.
  for (int i = 0; i < 50 && CallsContaining("Notify", 2).find("Notify") == std::string::npos; ++i) display->Show(n, false);
  const std::string calls = CallsContaining("Lunch-break riddle");
  EXPECT_NE(calls.find("Lunch-break riddle"), std::string::npos) << calls;
  EXPECT_NE(calls.find("A new scene is ready for you."), std::string::npos) << calls;
  n.request.title = "Missed riddle";
  display->Show(n, true);
  // The log still holds the first reminder, so the wait is for words found in neither title nor
  // message: they come from showing it as late.
  const std::string late = CallsContaining("while the game was closed");
  EXPECT_NE(late.find("while the game was closed"), std::string::npos) << late;
}

TEST(FreedesktopNotifications, WithoutASessionBusTheLogServes) {
  const char* old = getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied because the pointer from getenv may not survive unsetenv; afterwards the old pointer
  // only tells whether there was a value to put back.
  const std::string kept = old ? old : "";
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  std::string why;
  EXPECT_EQ(desktop::MakeFreedesktopDisplay("Marble Tumble Quest", why), nullptr);
  EXPECT_EQ(why, "there is no session bus");
  if (old) setenv("DBUS_SESSION_BUS_ADDRESS", kept.c_str(), 1);
}

}  // namespace
}  // namespace marble::testing
