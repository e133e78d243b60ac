// The reminders as the headless runner plays them: its clock starts where --now says, in the zone
// --tz names, and what was scheduled survives to the next run.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/sim_run.h"

namespace marble::testing {
namespace {

std::vector<nlohmann::json> Notifications(const SimResult& r, const std::string& action) {
  std::vector<nlohmann::json> found;
  for (const nlohmann::json& e : r.trace)
    if (e["event"] == "notification" && e["action"] == action) found.push_back(e);
  return found;
}

TEST(SimNotifications, TheFirstStartSchedulesFromTheRunnersLocalTime) {
  TempDir player;
  const SimResult r = Sim(player, "frames 1\n", "Splash", {"2026-06-10T20:59", "Europe/Berlin"});
  ASSERT_EQ(r.code, 0) << r.errors;
  const auto scheduled = Notifications(r, "schedule");
  ASSERT_FALSE(scheduled.empty());
  EXPECT_EQ(scheduled.front()["at"], "2026-06-10 22:59:00") << "the first day's reminder, two hours on";
  EXPECT_EQ(Notifications(r, "cancel_all").size(), 1u);
}

TEST(SimNotifications, RemindersThatFellDueBetweenRunsAreShownLateAtTheNextStart) {
  TempDir player;
  const SimResult first = Sim(player, "frames 1\n", "Splash", {"2026-06-10T10:00", "UTC"});
  ASSERT_EQ(first.code, 0) << first.errors;
  EXPECT_TRUE(Notifications(first, "show").empty());
  // Later the same day: the first day's reminder fell due meanwhile; the schedule stands.
  const SimResult later = Sim(player, "frames 1\n", "Splash", {"2026-06-10T12:00:01", "UTC"});
  ASSERT_EQ(later.code, 0) << later.errors;
  const auto shown = Notifications(later, "show");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["late"], true);
  EXPECT_TRUE(Notifications(later, "cancel_all").empty());
  // Two days on: yesterday's two reminders are shown late, then the plan moves on.
  const SimResult next = Sim(player, "frames 1\n", "Splash", {"2026-06-12T10:00", "UTC"});
  ASSERT_EQ(next.code, 0) << next.errors;
  const auto late = Notifications(next, "show");
  EXPECT_EQ(late.size(), 2u) << "yesterday's two reminders";
  EXPECT_TRUE(std::all_of(late.begin(), late.end(), [](auto& e) { return e["late"] == true; }));
  EXPECT_EQ(Notifications(next, "cancel_all").size(), 1u);
}

}  // namespace
}  // namespace marble::testing
