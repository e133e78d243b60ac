/*
 * Schedules notifications against a clock that the tests move by hand and records what reaches the
 * display. Each simulated start points a new engine at the same queue file, so entries must pass
 * through that file to survive. The tests check order and replacement by id, entries that fall due
 * during play or while the game is closed, an unreadable file, batched writes and the trace.
 */
#include "platform/notifications.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/clock_fixture.h"
#include "tests/support/game_fixture.h"

namespace marble::testing {
namespace {

class ShownNotifications : public engine::NotificationDisplay {
 public:
  struct Shown {
    std::int32_t id;
    bool late;
  };
  void Show(const engine::ScheduledNotification& n, bool late) override { shown.push_back({n.request.id, late}); }
  std::vector<Shown> shown;
};

class LocalNotificationsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    WriteScene("Main", "[]");
  }

  // A start of the game at `now`, its queue in the player's folder.
  engine::LocalNotifications& StartAt(std::time_t now) {
    // A reference returned by an earlier call belongs to the previous engine and must not be used
    // after this.
    StartGame();
    clock.now = now;
    game->Service<engine::LocalClock>().Install(&clock);
    auto& service = game->Service<engine::LocalNotifications>();
    service.Install(&display);
    // The clock, the display and the file are all in place before the scene opens and any frame
    // can find an entry due.
    service.SetStorageFile(player / "notifications.json");
    game->OpenScene("Main");
    return service;
  }

  static engine::NotificationRequest Request(std::int32_t id, double delay, const std::string& title = "title") {
    engine::NotificationRequest r;
    r.id = id;
    r.delaySeconds = delay;
    r.title = title;
    r.message = "message";
    return r;
  }

  // Members are initialised in this order, and start below is computed from local time, so the
  // zone has to come first.
  ZoneForTest zone{"UTC"};
  StandingClock clock;
  // Belongs to the test and not to the game, so its list goes on growing across restarts unless it
  // is cleared.
  ShownNotifications display;
  const std::time_t start = LocalInstant("2026-06-10T10:00");
};

TEST_F(LocalNotificationsTest, TheQueueSurvivesARestartAndARepeatedIdReplacesItsEntry) {
  auto& first = StartAt(start);
  first.Schedule(Request(7, 3600, "first"));
  first.Schedule(Request(8, 60));
  first.Schedule(Request(7, 7200, "second"));
  auto& again = StartAt(start + 10);
  ASSERT_EQ(again.pending().size(), 2u);
  // Entries are ordered by when they fire, not by id or by when they were added: 8 after a minute,
  // then 7 after two hours. The restart ten seconds later does not shift them, since the file
  // keeps the moment and not the delay.
  EXPECT_EQ(again.pending()[0].request.id, 8);
  EXPECT_EQ(again.pending()[1].request.title, "second");
  EXPECT_EQ(again.pending()[1].fireAt, start + 7200);
  again.Cancel(8);
  EXPECT_EQ(StartAt(start + 20).pending().size(), 1u);
  // Asks for the service again because the line above has started another engine.
  game->Service<engine::LocalNotifications>().CancelAll();
  EXPECT_TRUE(StartAt(start + 30).pending().empty());
}

TEST_F(LocalNotificationsTest, EntriesFallDueWhileTheGameRunsAndLateOnesShowAtTheNextStart) {
  auto& service = StartAt(start);
  service.Schedule(Request(1, 5));
  service.Schedule(Request(2, 3600));
  service.Schedule(Request(3, 7200));
  // Running frames does not move the standing clock, so nothing is due until the test sets it.
  Frames(2);
  EXPECT_TRUE(display.shown.empty());
  // Exactly the moment the first entry fires, which already counts as due and not as late.
  clock.now = start + 5;
  Frames(1);
  ASSERT_EQ(display.shown.size(), 1u);
  EXPECT_EQ(display.shown[0].id, 1);
  EXPECT_FALSE(display.shown[0].late);
  StopGame();  // closed for two hours: both others fell due meanwhile
  display.shown.clear();
  // One second after the last entry, so those due at 3600 and at 7200 have both been missed.
  StartAt(start + 2 * 3600 + 1);
  Frames(1);
  ASSERT_EQ(display.shown.size(), 2u);
  EXPECT_TRUE(display.shown[0].late && display.shown[1].late);
  EXPECT_TRUE(game->Service<engine::LocalNotifications>().pending().empty());
  StartAt(start + 3 * 3600);
  Frames(1);
  EXPECT_EQ(display.shown.size(), 2u) << "shown once only";
}

TEST_F(LocalNotificationsTest, AQueueFileThatCannotBeReadIsMovedAsideAndTheQueueStartsEmpty) {
  // The id is a word where a number belongs, so the file is valid JSON but not a valid queue.
  player.Write("notifications.json", R"({"notifications": [{"id": "seven"}]})");
  auto& service = StartAt(start);
  EXPECT_TRUE(service.pending().empty());
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("notifications.json"), std::string::npos) << Errors()[0];
  EXPECT_NE(Errors()[0].find("moved to"), std::string::npos) << Errors()[0];
  // Shows that the queue still works after the bad file was set aside: the new entry is written
  // and found by the next start.
  service.Schedule(Request(4, 60));
  EXPECT_EQ(StartAt(start).pending().size(), 1u);
}

TEST_F(LocalNotificationsTest, ABatchWritesTheQueueWhenItsOutermostScopeCloses) {
  auto& service = StartAt(start);
  service.Schedule(Request(1, 60));
  // Reads the file itself and not the service, whose list in memory may already be ahead of it.
  const auto stored = [&] {
    std::vector<std::int32_t> ids;
    std::ifstream in(player / "notifications.json");
    std::ostringstream text;
    text << in.rdbuf();
    for (const auto& n : engine::ParseNotifications(text.str())) ids.push_back(n.request.id);
    return ids;
  };
  {
    engine::LocalNotifications::Batch outer(service);
    service.CancelAll();
    {
      engine::LocalNotifications::Batch inner(service);
      service.Schedule(Request(2, 60));
      service.Schedule(Request(3, 120));
    }
    // The cancel and two new entries have happened by now, but closing the inner scope wrote
    // nothing, so the file still holds the first entry.
    EXPECT_EQ(stored(), std::vector<std::int32_t>{1}) << "the outer batch is still open";
    service.Schedule(Request(4, 180));
  }
  EXPECT_EQ(stored(), (std::vector<std::int32_t>{2, 3, 4}));
  service.Cancel(2);
  EXPECT_EQ(stored(), (std::vector<std::int32_t>{3, 4})) << "outside a batch every change is written";
}

TEST_F(LocalNotificationsTest, WhatIsAskedAndShownGoesToTheTrace) {
  auto& service = StartAt(start);
  // With no delay the entry is due in the same second, so one frame shows it and it is not late.
  service.Schedule(Request(5, 0, "now"));
  Frames(1);
  const auto events = trace.Of("notification");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["action"], "schedule");
  EXPECT_EQ(events[0]["at"], "2026-06-10 10:00:00");
  EXPECT_EQ(events[1]["action"], "show");
  EXPECT_EQ(events[1]["late"], false);
}

}  // namespace
}  // namespace marble::testing
