#pragma once
// Time for tests of what depends on the local date: a clock that stands where the test puts it,
// and a time zone set for one test only.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/clock.h"

namespace marble::testing {

class StandingClock : public engine::ClockBackend {
 public:
  std::time_t Now() override { return now; }
  std::time_t now = 0;
};

// Sets TZ for the test's lifetime, and back afterwards.
class ZoneForTest {
 public:
  explicit ZoneForTest(const std::string& zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    engine::SetTimeZone(zone);
  }
  ~ZoneForTest() {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  ZoneForTest(const ZoneForTest&) = delete;
  ZoneForTest& operator=(const ZoneForTest&) = delete;

 private:
  std::optional<std::string> old_;
};

// The instant of a local "YYYY-MM-DDTHH:MM[:SS]" in the current zone.
inline std::time_t LocalInstant(const std::string& text) {
  std::tm local{};
  if (!engine::ParseLocalDateTime(text, local)) throw std::invalid_argument("not a local time: " + text);
  return engine::LocalClock::FromLocal(local);
}

inline std::string LocalText(std::time_t instant) { return engine::LocalClock::Format(engine::LocalClock::ToLocal(instant)); }

}  // namespace marble::testing
