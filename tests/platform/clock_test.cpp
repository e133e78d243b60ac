#include "platform/clock.h"

#include <gtest/gtest.h>

#include "tests/support/clock_fixture.h"

namespace marble::testing {
namespace {

TEST(LocalClock, ReadsLocalDatesAndTimesAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {{"2026-12-23", true},          {"2026-12-23T20:59", true},    {"2026-12-23 20:59:07", true},
                        {"2026-02-29T10:00", false},   {"2028-02-29T10:00", true},    {"2026-13-01", false},
                        {"2026-12-23T24:00", false},   {"2026-12-23T20:5", false},    {"23/12/2026", false},
                        {"2026-12-23T20:59:07Z", false}, {"", false}};
  for (const Case& c : cases) {
    std::tm local{};
    EXPECT_EQ(engine::ParseLocalDateTime(c.text, local), c.valid) << c.text;
  }
}

// Wall-clock times become instants through the zone, so the hour of a fire time holds across a
// change of summer time, and a day is then 23 or 25 hours long.
TEST(LocalClock, LocalTimesCrossDaylightSavingChangesAtTheirWallClockHour) {
  ZoneForTest berlin("Europe/Berlin");
  const std::time_t beforeSpring = LocalInstant("2026-03-28T12:00");
  const std::time_t afterSpring = LocalInstant("2026-03-29T12:00");
  EXPECT_EQ(afterSpring - beforeSpring, 23 * 3600);
  const std::time_t beforeAutumn = LocalInstant("2026-10-24T12:00");
  const std::time_t afterAutumn = LocalInstant("2026-10-25T12:00");
  EXPECT_EQ(afterAutumn - beforeAutumn, 25 * 3600);
  // 02:30 on the spring day does not exist: it is read as an hour later.
  EXPECT_EQ(LocalText(LocalInstant("2026-03-29T02:30")), "2026-03-29 03:30:00");
}

TEST(LocalClock, DayOverflowCarriesIntoMonthsAndYears) {
  ZoneForTest zone("Pacific/Kiritimati");  // UTC+14
  std::tm local = engine::LocalClock::ToLocal(LocalInstant("2026-12-31T23:30"));
  local.tm_mday += 1;
  EXPECT_EQ(LocalText(engine::LocalClock::FromLocal(local)), "2027-01-01 23:30:00");
  EXPECT_EQ(LocalInstant("2026-12-31T23:30") % 86400, (23 * 3600 + 1800 - 14 * 3600) % 86400);
}

}  // namespace
}  // namespace marble::testing
