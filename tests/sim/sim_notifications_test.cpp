// The reminders as the headless runner plays them: its clock starts where --now says, in the zone
// --tz names, moves with the script, and what was scheduled survives to the next run.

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

TEST(SimNotifications, AReminderFallsDueWhileTheScriptRunsAndTheRestWaitForTheNextRun) {
  TempDir player;
  const SimResult first = Sim(player, "frames 1\nseconds 7201\n", "Splash", {"2026-06-10T10:00", "UTC"});
  ASSERT_EQ(first.code, 0) << first.errors;
  const auto shown = Notifications(first, "show");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["late"], false);
  // The next run, two days on: what fell due meanwhile is shown late, then the plan moves on.
  const SimResult next = Sim(player, "frames 1\n", "Splash", {"2026-06-12T10:00", "UTC"});
  ASSERT_EQ(next.code, 0) << next.errors;
  const auto late = Notifications(next, "show");
  EXPECT_EQ(late.size(), 2u) << "yesterday's two reminders";
  EXPECT_TRUE(std::all_of(late.begin(), late.end(), [](auto& e) { return e["late"] == true; }));
  EXPECT_EQ(Notifications(next, "cancel_all").size(), 1u);
}

}  // namespace
}  // namespace marble::testing
