#pragma once
// Level and advertisement events sent to the analytics component, when the game has one.

#include <cstdint>
#include <string>
#include <string_view>

namespace marble {

// prefix + version + "_" + number written with at least three digits: 7 → "007", 1234 → "1234".
std::string LevelEventName(std::string_view prefix, std::string_view version, std::int64_t number);

// Sends the event through the analytics component; skipped when the scene has none.
void LogAnalyticsEvent(const std::string& name);
bool AnalyticsPresent();

}  // namespace marble
