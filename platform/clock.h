#pragma once
// Local time and the time zone. The desktop reads the system clock, and the zone is the C
// library's (TZ); the headless runner starts at a date it is given and moves with its own clock,
// so a run repeats. Local wall-clock times turn into instants through the C library, which knows
// the zone's daylight-saving changes.

#include <ctime>
#include <memory>
#include <string>

#include "platform/engine/service.h"

namespace marble::engine {

class ClockBackend {
 public:
  virtual ~ClockBackend() = default;
  virtual std::time_t Now() = 0;  // seconds since the epoch
};

class LocalClock : public PlatformService<ClockBackend> {
 public:
  LocalClock();
  static LocalClock& Current();

  std::time_t Now() { return backend().Now(); }
  std::tm LocalNow() { return ToLocal(Now()); }

  // The local date and time of an instant in the process's zone.
  static std::tm ToLocal(std::time_t instant);
  // The instant a local date and time names; fields out of range carry over (hour 25 is the next
  // day's 1:00). A time a daylight-saving change skips is read as the same time before the change,
  // so it lands an hour later; of an hour that repeats, the first is taken.
  static std::time_t FromLocal(std::tm local);
  // "2026-03-29 02:30:00", or with another separator ('T' for ISO 8601)
  static std::string Format(const std::tm& local, char separator = ' ');
};

// Starts at `start` and moves with the running engine's clock.
std::unique_ptr<ClockBackend> MakeEngineClock(std::time_t start);

// Reads "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM[:SS]" (or a space for the T) as a local time; false
// when it is not one.
bool ParseLocalDateTime(const std::string& text, std::tm& local);
// The local time of these calendar fields; false for a date the calendar lacks (February 30) or
// a field out of range.
bool MakeLocalDateTime(int year, int month, int day, int hour, int minute, int second, std::tm& local);

// Sets the process's zone (TZ), as the runner's --tz does. An empty name keeps the current one.
void SetTimeZone(const std::string& name);

}  // namespace marble::engine
