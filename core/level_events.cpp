#include "core/level_events.h"

#include <cstdio>

#include "core/optional_components.h"

namespace marble {

namespace {
constexpr std::string_view kAnalytics = "HandleFireBase";
}

std::string LevelEventName(std::string_view prefix, std::string_view version, std::int64_t number) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%03lld", static_cast<long long>(number));
  std::string name(prefix);
  name += version;
  name += '_';
  name += digits;
  return name;
}

bool AnalyticsPresent() { return IsPresent(kAnalytics); }

void LogAnalyticsEvent(const std::string& name) { CallIfPresent(kAnalytics, "LogEventWithString", name); }

}  // namespace marble
