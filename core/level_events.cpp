/*
 * Builds event names and sends them to the analytics component, which is looked up on each call
 * rather than kept.
 */
#include "core/level_events.h"

#include <cstdio>

#include "services/analytics_events.h"

namespace marble {

std::string LevelEventName(std::string_view prefix, std::string_view version, std::int64_t number) {
  char digits[24];
  // The longest int64 takes 20 characters with its sign, so 24 leave room for the terminator.
  std::snprintf(digits, sizeof digits, "%03lld", static_cast<long long>(number));
  std::string name(prefix);
  name += version;
  name += '_';
  name += digits;
  return name;
}

bool AnalyticsPresent() { return AnalyticsOfScene() != nullptr; }

void LogAnalyticsEvent(const std::string& name) {
  if (AnalyticsEvents* analytics = AnalyticsOfScene()) analytics->LogEventWithString(name);
}

}  // namespace marble
