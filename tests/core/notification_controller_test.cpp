/*
 * Checks which reminders NotificationController leaves pending after one or more starts of the
 * game. StartAt is one start at a fixed local time; the preferences (first start and day counter)
 * and the notification file last from one start to the next, so a second StartAt is a later visit
 * by the same player. ForgetEverything returns to a fresh install between cases. Titles and
 * minutes may be drawn at random, so the tests accept every possible draw or look only at what
 * does not depend on it.
 */
#include "core/notification_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/notifications.h"
#include "tests/support/clock_fixture.h"
#include "tests/support/game_fixture.h"

namespace marble::testing {
namespace {

using engine::ScheduledNotification;

// A plan of four days: the first start's day with one slot three hours on, two days with slots
// at 12 and 19, and a last day of two slots that is repeated.
constexpr const char* kPlan = R"({"asset": "NotificationData", "fields": {"list_NotificationDays": [
  {"id": 100, "list_Times": [{"timePush": 3, "list_Title": ["T0"], "list_StrInfor": ["M0"]}]},
  {"id": 200, "list_Times": [{"timePush": 12, "list_Title": ["T1a", "T1b"], "list_StrInfor": ["M1a", "M1b"]},
                             {"timePush": 19, "list_Title": ["T1c"], "list_StrInfor": ["M1c"]}]},
  {"id": 300, "list_Times": [{"timePush": 12, "list_Title": ["T2"], "list_StrInfor": ["M2"]}]},
  {"id": 400, "list_Times": [{"timePush": 12, "list_Title": ["TL"], "list_StrInfor": ["ML"]},
                             {"timePush": 19, "list_Title": ["TL2"], "list_StrInfor": ["ML2"]}]}
]}})";

class NotificationControllerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    data.Write("texts/notifications.json", kPlan);
    WriteMain(false);
  }

  // The flag asks for the extra test notification; it is off by default so that the counts contain
  // only plan reminders.
  void WriteMain(bool testNotification) {
    WriteScene("Main", std::string(R"([{"name": "Root", "components": [{"type": "RootManager", "fields": {"isTestNotifile": )") +
                           (testNotification ? "true" : "false") +
                           R"(}}]}, {"name": "Notifications", "components": [{"type": "NotificationController",
                           "fields": {"notificationData": "texts/notifications"}}]}])");
  }

  // One start of the game at a local time: the controller runs as the scene opens.
  void StartAt(const std::string& localTime) {
    StartGame();
    // Clock and storage file go in after StartGame, which creates the services, and before
    // OpenScene, which runs the controller. Later would mean scheduling by the wrong time or
    // without the earlier list.
    clock.now = LocalInstant(localTime);
    game->Service<engine::LocalClock>().Install(&clock);
    game->Service<engine::LocalNotifications>().SetStorageFile(player / "notifications.json");
    game->OpenScene("Main");
  }

  // A fresh install: no stored values, nothing scheduled.
  void ForgetEverything() {
    // The game is stopped before the files it works with are deleted.
    StopGame();
    for (const auto& entry : std::filesystem::directory_iterator(player.path())) std::filesystem::remove_all(entry);
  }

  // The reference belongs to the running game's service, so a test comparing two starts must copy
  // what it needs first, as PendingTimes does.
  const std::vector<ScheduledNotification>& Pending() { return game->Service<engine::LocalNotifications>().pending(); }

  std::vector<std::string> PendingTimes() {
    std::vector<std::string> times;
    for (const ScheduledNotification& n : Pending()) times.push_back(LocalText(n.fireAt));
    return times;
  }
  bool HasTitle(const std::string& title) {
    return std::any_of(Pending().begin(), Pending().end(), [&](const auto& n) { return n.request.title == title; });
  }
  // Reads -1 when no counter has been stored yet.
  std::int32_t Counter() { return preferences->plain().GetInt(NotificationController::DayCounterKey(), -1); }

  // UTC keeps the results independent of the machine's own time zone.
  ZoneForTest zone{"UTC"};
  StandingClock clock;
};

// The first start's day has its reminder only between 04:00 and 20:59, the given hours on.
TEST_F(NotificationControllerTest, AFirstStartSchedulesTodayOnlyBetweenFourAndNine) {
  struct Case {
    const char* now;
    bool today;
  };
  // Two times on each side of the limits: 20:59:30 still counts and 21:00 does not, 03:59 is too
  // early and 04:00 is enough.
  for (const Case c : {Case{"2026-06-10T20:59:30", true}, Case{"2026-06-10T21:00", false},
                       Case{"2026-06-10T03:59", false}, Case{"2026-06-10T04:00", true}}) {
    ForgetEverything();
    StartAt(c.now);
    EXPECT_EQ(HasTitle("T0"), c.today) << c.now;
    if (c.today) {
      const auto first = std::find_if(Pending().begin(), Pending().end(), [](auto& n) { return n.request.title == "T0"; });
      // The latest start, 20:59:30, gives 23:59:30, so three hours on still falls on the same day.
      EXPECT_EQ(first->fireAt, clock.now + 3 * 3600) << "to the second, with no minute drawn";
    }
    // Days 1 to 3 (five slots) and fifteen repeated days of two slots.
    EXPECT_EQ(Pending().size(), (c.today ? 1u : 0u) + 5 + 30) << c.now;
    // The first day is counted even when it was too late or too early for a reminder.
    EXPECT_EQ(Counter(), 1);
  }
}

TEST_F(NotificationControllerTest, PlanDaysFireAtTheirHourOnTheirDayAtMinuteZeroOrThirty) {
  StartAt("2026-06-10T10:00");
  for (const ScheduledNotification& n : Pending()) {
    const std::tm at = engine::LocalClock::ToLocal(n.fireAt);
    // T0 follows the start time instead of a plan hour, so the minute rule does not cover it.
    if (n.request.title == "T0") continue;
    EXPECT_TRUE(at.tm_min == 0 || at.tm_min == 30) << LocalText(n.fireAt);
    EXPECT_EQ(at.tm_sec, 0);
    if (n.request.title == "T2") {
      // Plan day 2 counts from the first start: 10 + 2 = 12 June.
      EXPECT_EQ(at.tm_mday, 12);
    }
  }
  // With R = 1 the last repeat falls on day 10 + 1 + 8 + 14 = 33, which June's thirty days turn
  // into 3 July; R = 2 gives 4 July.
  const ScheduledNotification& last = Pending().back();
  const std::tm at = engine::LocalClock::ToLocal(last.fireAt);
  // The repeats start R + 8 days on (R is 1 or 2), fifteen of them.
  EXPECT_TRUE(at.tm_mday == 10 + 1 + 8 + 14 - 30 || at.tm_mday == 10 + 2 + 8 + 14 - 30) << LocalText(last.fireAt);
}

TEST_F(NotificationControllerTest, EveryNotificationOfAStartHasAnIdOfItsOwn) {
  StartAt("2026-06-10T10:00");
  std::set<std::int32_t> ids;
  for (const ScheduledNotification& n : Pending()) ids.insert(n.request.id);
  // The set drops duplicates, so the full 1 + 5 + 30 = 36 can only come from distinct ids. A
  // shared id would make two reminders indistinguishable.
  EXPECT_EQ(ids.size(), 36u);
  EXPECT_FALSE(ids.contains(kTestNotificationId));
}

TEST_F(NotificationControllerTest, ASecondStartOnTheFirstDayKeepsTheFirstSchedule) {
  StartAt("2026-06-10T10:00");
  const std::vector<std::string> first = PendingTimes();
  // Leaves only what the second start does in the trace.
  trace.events.clear();
  StartAt("2026-06-10T12:00");
  EXPECT_EQ(PendingTimes(), first);
  EXPECT_EQ(Counter(), 1);
  EXPECT_TRUE(trace.Of("notification").empty()) << "nothing cancelled, nothing scheduled";
}

// The next day's start skips plan day 1: plan day 2 fires tomorrow, across a month's and a year's end.
TEST_F(NotificationControllerTest, TheNextDaySkipsTheDaysPassedAndCrossesMonthAndYearEnds) {
  // An ordinary day, the last day of a month and the last day of a year.
  for (const char* firstDay : {"2026-06-10", "2026-06-30", "2026-12-31"}) {
    ForgetEverything();
    StartAt(std::string(firstDay) + "T10:00");
    const std::time_t first = clock.now;
    // Twenty-four hours on, with the character after the ten-character date replaced by the T that
    // StartAt expects.
    StartAt(LocalText(first + 24 * 3600).replace(10, 1, "T"));
    EXPECT_EQ(Counter(), 2) << firstDay;
    // Both T1a and T1b are checked because either may have been drawn for the slot.
    EXPECT_FALSE(HasTitle("T1a") || HasTitle("T1b") || HasTitle("T1c")) << firstDay;
    ASSERT_TRUE(HasTitle("T2")) << firstDay;
    const auto t2 = std::find_if(Pending().begin(), Pending().end(), [](auto& n) { return n.request.title == "T2"; });
    // Two days after the first start is the day after this second one.
    const std::tm tomorrow = engine::LocalClock::ToLocal(first + 2 * 24 * 3600);
    EXPECT_EQ(engine::LocalClock::ToLocal(t2->fireAt).tm_mday, tomorrow.tm_mday) << firstDay;
    EXPECT_EQ(Pending().size(), 1u + 2 + 30) << "plan days 2 and 3, then the repeats; " << firstDay;
  }
}

TEST_F(NotificationControllerTest, AUsedUpPlanRepeatsItsLastDayFromTomorrowOrTheDayAfter) {
  StartAt("2026-06-10T10:00");
  // The plan has four days, so a stored 4 means all of them are used up and only repeats can
  // follow.
  preferences->plain().SetInt(NotificationController::DayCounterKey(), 4);
  StartAt("2026-06-20T10:00");
  EXPECT_EQ(Counter(), 5);
  // Fifteen days of the last plan day's two slots.
  ASSERT_EQ(Pending().size(), 30u);
  const int firstDay = engine::LocalClock::ToLocal(Pending().front().fireAt).tm_mday;
  EXPECT_TRUE(firstDay == 21 || firstDay == 22) << PendingTimes().front();
}

// With a plan longer than the gap before the repeats, a late start puts the first repeats in the
// past: they are not handed over at all.
TEST_F(NotificationControllerTest, RemindersWhoseTimeHasPassedAreSkipped) {
  std::string days;
  // Twelve plan days with one slot each, so every repeated day adds a single reminder.
  for (int d = 0; d < 12; ++d)
    days += std::string(d ? "," : "") + R"({"id": )" + std::to_string(100 * (d + 1)) +
            R"(, "list_Times": [{"timePush": 12, "list_Title": ["T"], "list_StrInfor": ["M"]}]})";
  data.Write("texts/notifications.json", R"({"asset": "NotificationData", "fields": {"list_NotificationDays": [)" + days + "]}}");
  StartAt("2026-06-10T10:00");
  preferences->plain().SetInt(NotificationController::DayCounterKey(), 11);
  StartAt("2026-06-30T10:00");
  for (const ScheduledNotification& n : Pending()) EXPECT_GT(n.fireAt, clock.now) << LocalText(n.fireAt);
  // Fifteen one-slot repeats would be due; one or two already lie in the past, depending on the
  // drawn start, which leaves 14 or 13.
  EXPECT_GE(Pending().size(), 13u);
  EXPECT_LT(Pending().size(), 15u);
}

TEST_F(NotificationControllerTest, AReminderAtNineteenStaysAtNineteenAcrossASummerTimeChange) {
  // Set before StartAt, because the local start time is converted to an instant by the zone in
  // force.
  ZoneForTest berlin("Europe/Berlin");
  StartAt("2026-03-28T10:00");  // summer time begins the next night
  for (const ScheduledNotification& n : Pending()) {
    if (n.request.title != "T1c") continue;
    EXPECT_EQ(engine::LocalClock::ToLocal(n.fireAt).tm_hour, 19) << LocalText(n.fireAt);
    // From 10:00 to 19:00 the next day is 24 + 9 = 33 hours on the wall clock, but the night is an
    // hour shorter, so only 32 pass, plus the drawn minutes. Adding a fixed number of seconds to
    // the start would end up at 20:00.
    EXPECT_EQ(n.fireAt - clock.now, (24 + 9) * 3600 - 3600 + engine::LocalClock::ToLocal(n.fireAt).tm_min * 60);
  }
}

TEST_F(NotificationControllerTest, TheFirstStartIsStoredAsAnIsoDateAndTheOlderFormIsStillRead) {
  StartAt("2026-06-10T20:05:09");
  EXPECT_EQ(preferences->plain().GetString(NotificationController::FirstStartKey()), "2026-06-10T20:05:09");

  struct Case {
    const char* stored;
    const char* read;  // as stored afterwards; empty when unreadable
  };
  // The older form is month first with a twelve-hour clock, so 12:00:00 AM must become 00:00:00.
  // Another layout is refused, and so is 31 June, a date that does not exist.
  for (const Case c : {Case{"6/10/2026 8:05:09 PM", "2026-06-10T20:05:09"}, Case{"6/10/2026 12:00:00 AM", "2026-06-10T00:00:00"},
                       Case{"10.06.2026 20:05", ""}, Case{"6/31/2026 8:05:09 PM", ""}}) {
    const auto read = NotificationController::ReadFirstStart(c.stored);
    EXPECT_EQ(read.has_value(), *c.read != '\0') << c.stored;
    if (read) {
      EXPECT_EQ(NotificationController::WriteFirstStart(*read), c.read);
    }
  }
}

TEST_F(NotificationControllerTest, AFirstStartThatCannotBeReadSchedulesNothingAndKeepsWhatIsStored) {
  StartAt("2026-06-10T10:00");
  // Replaces the good value with one in an unreadable layout, as if it had been stored that way
  // before the next start.
  preferences->plain().SetString(NotificationController::FirstStartKey(), "10.06.2026 10:00");
  trace.events.clear();
  StartAt("2026-06-12T10:00");
  EXPECT_EQ(preferences->plain().GetString(NotificationController::FirstStartKey()), "10.06.2026 10:00");
  // The counter does not advance, so no plan day is lost to the failed start.
  EXPECT_EQ(Counter(), 1);
  // Reminders that came due in the two days between may be shown; any other action would mean the
  // schedule had been touched.
  for (const auto& event : trace.Of("notification"))
    EXPECT_EQ(event["action"], "show") << "the earlier schedule stands: " << event.dump();
  EXPECT_TRUE(log.Contains("'10.06.2026 10:00'"));
}

TEST_F(NotificationControllerTest, ABadSlotIsSkippedWithAnErrorAndTheRestIsScheduled) {
  data.Write("texts/notifications.json", R"({"asset": "NotificationData", "fields": {"list_NotificationDays": [
    {"id": 100, "list_Times": [{"timePush": 3, "list_Title": [], "list_StrInfor": ["no title"]}]},
    {"id": 200, "list_Times": [{"timePush": 25, "list_Title": ["T"], "list_StrInfor": ["M"]},
                               {"timePush": 12, "list_Title": ["T"], "list_StrInfor": ["M"]}]}]}})");
  StartAt("2026-06-10T10:00");
  EXPECT_TRUE(log.Contains("day 0, slot 0 has 1 texts but only 0 titles; skipped"));
  EXPECT_TRUE(log.Contains("day 1, slot 0 has the hour 25, outside 0 to 23; skipped"));
  // The one good slot of day 1, then the same slot on fifteen repeated days; the bad slot is left
  // out of the repeats as well.
  EXPECT_EQ(Pending().size(), 1u + 15);
}

TEST_F(NotificationControllerTest, AnEmptyPlanStoresTheStartAndCancelsEverything) {
  data.Write("texts/notifications.json", R"({"asset": "NotificationData", "fields": {"list_NotificationDays": []}})");
  // The old entry's time lies far ahead, so it can only leave the list by being cancelled, not by
  // coming due.
  player.Write("notifications.json",
               R"({"notifications": [{"id": 9, "fireAt": 4102444800, "title": "old", "message": "old"}]})");
  StartAt("2026-06-10T10:00");
  EXPECT_TRUE(Pending().empty());
  EXPECT_EQ(Counter(), 1);
}

TEST_F(NotificationControllerTest, EachHandOverIsLoggedAsAnError) {
  StartAt("2026-06-10T10:00");
  // Successful hand-overs are logged at error level, so an error line in these tests does not by
  // itself mean that scheduling failed.
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "ASSIGN_KEY_NOTIFICATION_DAY_CONNECTED 100\nINFOR: M0"));
}

TEST_F(NotificationControllerTest, TheTestNotificationFiresFiveSecondsAfterTheFirstFrame) {
  WriteMain(true);
  StartGame();
  // This test needs time to pass, so it uses a moving clock in place of StartAt's standing one.
  // The service gets a plain pointer, so the local owner has to live until the frames have run.
  auto moving = engine::MakeEngineClock(LocalInstant("2026-06-10T10:00"));
  game->Service<engine::LocalClock>().Install(moving.get());
  game->Service<engine::LocalNotifications>().SetStorageFile(player / "notifications.json");
  game->OpenScene("Main");
  Frames(1);
  const auto& pending = Pending();
  const auto test = std::find_if(pending.begin(), pending.end(), [](auto& n) { return n.request.id == 1; });
  // Asserted because the iterator is dereferenced next.
  ASSERT_NE(test, pending.end());
  EXPECT_EQ(test->request.title, "Marble Tumble Quest");
  EXPECT_EQ(test->request.message, "Test Notication");
  // At sixty frames a second this is six seconds, one more than the delay.
  Frames(6 * 60);
  const auto shown = trace.Of("notification");
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](auto& e) { return e["action"] == "show" && e["id"] == 1; }));
}

}  // namespace
}  // namespace marble::testing
