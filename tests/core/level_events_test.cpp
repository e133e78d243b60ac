/*
 * Checks that a level event name joins prefix, version and number, with zeros padding the number
 * to three digits and longer numbers such as 1234 kept whole.
 */
#include "core/level_events.h"

#include <gtest/gtest.h>

namespace marble {
namespace {

TEST(LevelEventName, NumbersHaveAtLeastThreeDigits) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {1, "level_start_version_100_001"},   {7, "level_start_version_100_007"},
      {42, "level_start_version_100_042"},  {100, "level_start_version_100_100"},
      {1234, "level_start_version_100_1234"}, {0, "level_start_version_100_000"},
  };
  for (const auto& [number, name] : cases) EXPECT_EQ(LevelEventName("level_start_version_", "100", number), name);
}

}  // namespace
}  // namespace marble
