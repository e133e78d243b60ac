/*
 * Supplies the time from either the system or the running engine, and converts between instants
 * and calendar fields through the C library. Text is parsed in two stages: ParseLocalDateTime
 * checks its shape, then MakeLocalDateTime checks that the date exists.
 */
#include "platform/clock.h"

#include <cstdio>
#include <cstdlib>

#include "platform/engine.h"

namespace marble::engine {

namespace {

class SystemClock final : public ClockBackend {
 public:
  std::time_t Now() override { return std::time(nullptr); }
};

class EngineClock final : public ClockBackend {
 public:
  explicit EngineClock(std::time_t start) : start_(start) {}
  // The cast drops fractions: a start of 1000 and 2.9 seconds of running give 1002.
  std::time_t Now() override { return start_ + static_cast<std::time_t>(Engine::Current().clock().realtime); }

 private:
  std::time_t start_;
};

}  // namespace

LocalClock::LocalClock() : PlatformService(std::make_unique<SystemClock>()) {}

LocalClock& LocalClock::Current() { return Engine::Current().Service<LocalClock>(); }

std::tm LocalClock::ToLocal(std::time_t instant) {
  std::tm local{};
  localtime_r(&instant, &local);
  return local;
}

std::time_t LocalClock::FromLocal(std::tm local) {
  local.tm_isdst = -1;  // let the zone say whether summer time applies on that date
  return std::mktime(&local);
}

std::string LocalClock::Format(const std::tm& local, char separator) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, separator, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

std::unique_ptr<ClockBackend> MakeEngineClock(std::time_t start) { return std::make_unique<EngineClock>(start); }

bool ParseLocalDateTime(const std::string& text, std::tm& local) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
  const char* s = text.c_str();
  // `%n` stores how many characters were read. Requiring 10 refuses short forms such as
  // "2026-3-29", which reads as three numbers but has 9.
  if (std::sscanf(s, "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3 || used != 10) return false;
  if (text.size() > 10) {
    int more = 0;
    if ((text.size() != 16 && text.size() != 19) || (text[10] != 'T' && text[10] != ' ')) return false;
    // `more` is 5 after the minutes and 8 after the seconds, matching lengths 16 and 19. If the
    // seconds do not parse it stays 5, so a text of 19 is refused.
    const int read = std::sscanf(s + 11, "%2d:%2d%n:%2d%n", &hour, &minute, &more, &second, &more);
    if (read < 2 || 11 + more != static_cast<int>(text.size())) return false;
  }
  return MakeLocalDateTime(year, month, day, hour, minute, second, local);
}

bool MakeLocalDateTime(int year, int month, int day, int hour, int minute, int second, std::tm& local) {
  if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59)
    return false;
  local = {};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  // A day the month does not have (February 30) comes back as another date: refuse it.
  std::tm check = local;
  // mktime rewrites its argument, hence the copy: February 30, 2026 becomes March 2 in `check`,
  // while `local` keeps the fields as given.
  std::mktime(&check);
  return check.tm_mday == day && check.tm_mon == month - 1;
}

// Overwrites a TZ already set; tzset then makes the C library take up the new value.
void SetTimeZone(const std::string& name) {
  if (name.empty()) return;
  ::setenv("TZ", name.c_str(), 1);
  ::tzset();
}

}  // namespace marble::engine
