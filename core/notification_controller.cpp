/*
 * Rebuilds the reminder schedule whenever the component awakes. Push_Notification reads the first
 * start's date and chooses between the first schedule, no change, and Push_Notif, which moves the
 * start counter on. Both schedules cancel what was set before, then send the plan's slots and the
 * repeats of its last day through Pick to ScheduleCustom, which hands over the request. The
 * counter counts starts, not calendar days, so a player who stays away for a week moves on by one
 * plan day.
 */
#include "core/notification_controller.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/root_manager.h"
#include "platform/clock.h"
#include "platform/notifications.h"
#include "platform/prefs.h"

namespace marble {

namespace {

std::string UpperCase(std::string text) {
  // std::toupper is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

engine::PreferenceStore& Store() { return engine::PlayerPrefs::Plain(); }

// A missing plan reads as an empty one, so callers need to test only for a count of 0. The static
// list keeps the returned reference valid.
const std::vector<NotificationDay>& Days(const Asset<NotificationData>& data) {
  static const std::vector<NotificationDay> none;
  return data ? data->list_NotificationDays : none;
}

}  // namespace

void NotificationController::Reflect(Reflector<NotificationController>& r) {
  r.field("notificationData", &NotificationController::notificationData)
      .method("Push_Notification", &NotificationController::Push_Notification)
      .method("CancelAll", &NotificationController::CancelAll);
}

std::string NotificationController::FirstStartKey() {
  return std::string(KEY_NOTIFICATION_DAY_FIRST) + "_" + UpperCase(Application::identifier());
}

std::string NotificationController::DayCounterKey() {
  return std::string(KEY_NOTIFICATION_DAY) + "_" + UpperCase(Application::identifier());
}

std::string NotificationController::WriteFirstStart(const std::tm& local) { return engine::LocalClock::Format(local, 'T'); }

std::optional<std::tm> NotificationController::ReadFirstStart(const std::string& text) {
  std::tm local{};
  if (engine::ParseLocalDateTime(text, local)) return local;
  // Written by earlier versions in the device's general format, as "12/23/2026 8:05:09 PM".
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
  char half[3] = {};
  // %n is not counted among the 7 conversions; it records how far the scan came, so text after the
  // AM or PM makes the date unreadable.
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d %2s%n", &month, &day, &year, &hour, &minute, &second, half, &used) != 7 ||
      used != static_cast<int>(text.size()))
    return std::nullopt;
  const std::string meridiem = UpperCase(half);
  if ((meridiem != "AM" && meridiem != "PM") || hour < 1 || hour > 12) return std::nullopt;
  // Turns the 12-hour clock into 0 to 23: 12 AM gives 0, 12 PM gives 12 and 8 PM gives 20.
  hour = hour % 12 + (meridiem == "PM" ? 12 : 0);
  if (!engine::MakeLocalDateTime(year, month, day, hour, minute, second, local)) return std::nullopt;
  return local;
}

void NotificationController::Push_Notification() {
  // Lives until the function returns, so the batch spans the cancelling and all the scheduling
  // below, whichever return is taken.
  engine::LocalNotifications::Batch batch(engine::LocalNotifications::Current());
  const std::time_t now = engine::LocalClock::Current().Now();
  const std::tm local = engine::LocalClock::ToLocal(now);
  const int count = static_cast<int>(Days(notificationData).size());
  const int varR = Random::Range(1, 3);
  const std::optional<std::string> stored = Store().GetString(FirstStartKey());
  if (!stored) {
    Store().SetString(FirstStartKey(), WriteFirstStart(local));
    // The next start on a later day reads this 1 as its dayCur, which stands for plan day 1.
    Store().SetInt(DayCounterKey(), 1);
    Store().Save();
    CancelAll();
    if (count == 0) return;
    ScheduleFirstDay(now);
    ScheduleRepeats(now, varR + 8);
    return;
  }
  const std::optional<std::tm> first = ReadFirstStart(*stored);
  // Returns before CancelAll and leaves the counter alone, so an unreadable date does not wipe the
  // reminders already set.
  if (!first) {
    Debug::LogError("notifications: the first start's date '" + *stored + "' under " + FirstStartKey() +
                    " cannot be read; nothing is scheduled this time");
    return;
  }
  if (WriteFirstStart(*first) != *stored) Store().SetString(FirstStartKey(), WriteFirstStart(*first));
  const std::time_t firstInstant = engine::LocalClock::FromLocal(*first);
  const bool withinTwoDays = std::difftime(now, firstInstant) < 2 * 24 * 3600.0;
  // For a later time, no part can be larger only if the date is the same: from 31 January to 1
  // February the month grows, so a new schedule is made. A clock set back from 20 May to 10 May
  // also ends here and changes nothing.
  if (withinTwoDays && local.tm_year <= first->tm_year && local.tm_mon <= first->tm_mon &&
      local.tm_mday <= first->tm_mday)
    return;  // the first start's day keeps the first schedule
  Push_Notif(now, count, varR, Store().GetInt(DayCounterKey(), 0));
}

// Plan day dayCur counts as today, so scheduling begins with the day after it. With dayCur 1, the
// counter becomes 2, plan day 2 lands 1 day ahead and plan day 3 lands 2 days ahead.
void NotificationController::Push_Notif(std::time_t dateTimeNow, int count, int varR, int dayCur) {
  Store().SetInt(DayCounterKey(), dayCur + 1);
  Store().Save();
  CancelAll();
  if (count == 0) return;
  // The plan is used up: only the repeats remain, and they begin varR days from now.
  if (dayCur >= count) {
    ScheduleRepeats(dateTimeNow, varR);
    return;
  }
  const std::vector<NotificationDay>& days = Days(notificationData);
  for (int d = dayCur + 1; d < count; ++d)
    for (int t = 0; t < static_cast<int>(days[d].list_Times.size()); ++t)
      ScheduleSlot(dateTimeNow, days[d].list_Times[t], d, t, PlanId(days[d], d, t), d - dayCur);
  // The first start puts the repeats varR + 8 days ahead; each counted start brings them one day
  // nearer, so dayCur 3 with varR 1 gives 6.
  ScheduleRepeats(dateTimeNow, varR + 8 - dayCur);
}

void NotificationController::ScheduleFirstDay(std::time_t now) {
  const std::vector<NotificationDay>& days = Days(notificationData);
  const int hour = engine::LocalClock::ToLocal(now).tm_hour;
  // Day 0 is left out when the first start falls outside 4:00 to 20:59; the later days are
  // scheduled either way.
  if (hour <= 20 && hour >= 4) {
    const NotificationDay& today = days[0];
    for (int t = 0; t < static_cast<int>(today.list_Times.size()); ++t) {
      const NotificationTime& slot = today.list_Times[t];
      if (std::string problem = SlotProblem(slot, 0); !problem.empty()) {
        Debug::LogError("notifications: day 0, slot " + std::to_string(t) + " " + problem + "; skipped");
        continue;
      }
      // On day 0 timePush is a delay in hours, not an hour of the day: a value of 2 at 18:10 fires
      // at 20:10.
      Pick(slot, PlanId(today, 0, t), now + static_cast<std::time_t>(slot.timePush) * 3600, now);
    }
  }
  for (int d = 1; d < static_cast<int>(days.size()); ++d)
    for (int t = 0; t < static_cast<int>(days[d].list_Times.size()); ++t)
      ScheduleSlot(now, days[d].list_Times[t], d, t, PlanId(days[d], d, t), d);
}

// Needs a plan with at least one day, since back() on an empty list is undefined; the callers
// return earlier when count is 0.
void NotificationController::ScheduleRepeats(std::time_t now, int firstOffset) {
  const NotificationDay& last = Days(notificationData).back();
  const int lastDay = static_cast<int>(Days(notificationData).size()) - 1;
  for (int r = 0; r < kRepeatedDays; ++r)
    for (int t = 0; t < static_cast<int>(last.list_Times.size()); ++t)
      ScheduleSlot(now, last.list_Times[t], lastDay, t, RepeatId(*notificationData, r, t), firstOffset + r);
}

void NotificationController::ScheduleSlot(std::time_t now, const NotificationTime& slot, int day, int t,
                                          std::int32_t id, int dayOffset) {
  // A plan of one day sends its day 0 here for the repeats. Its timePush is then used as an hour
  // of the day, so the slot is checked as a later day would be.
  if (std::string problem = SlotProblem(slot, std::max(day, 1)); !problem.empty()) {
    Debug::LogError("notifications: day " + std::to_string(day) + ", slot " + std::to_string(t) + " " + problem +
                    "; skipped");
    return;
  }
  std::tm at = engine::LocalClock::ToLocal(now);
  // May run past the end of the month: 30 April plus 3 gives day 33, which FromLocal must carry
  // over to 3 May.
  at.tm_mday += dayOffset;
  at.tm_hour = slot.timePush;
  // The draw excludes its upper bound, so 0 to 5 out of 0 to 9 give the full hour, six times in
  // ten, and the rest give half past.
  at.tm_min = Random::Range(0, 10) <= 5 ? 0 : 30;
  at.tm_sec = 0;
  Pick(slot, id, engine::LocalClock::FromLocal(at), now);
}

void NotificationController::Pick(const NotificationTime& slot, std::int32_t id, std::time_t fireAt, std::time_t now) {
  const int texts = static_cast<int>(slot.list_StrInfor.size());
  // One index serves both lists, so a message keeps its own title and the lists must match in
  // length. Both callers run SlotProblem on the slot first.
  const int index = texts < 2 ? 0 : Random::Range(0, texts);
  const double delay = std::difftime(fireAt, now);
  if (delay <= 0) return;  // its time has passed: showing it now would only add to a burst at start
  // A float holds whole seconds exactly up to 16,777,216, about 194 days, so the cast loses
  // nothing within that span.
  ScheduleCustom(id, static_cast<float>(delay), slot.list_StrInfor[index], slot.list_Title[index]);
}

void NotificationController::Start() {
  if (RootManager::Instance && RootManager::Instance->isTestNotifile)
    ScheduleCustom(kTestNotificationId, 5, "Test Notication", "Marble Tumble Quest");
}

void NotificationController::ScheduleCustom(int id, float timeDelay, const std::string& Message,
                                            const std::string& title_notif) {
  engine::NotificationRequest request;
  request.id = id;
  request.delaySeconds = timeDelay;
  request.title = title_notif;
  request.message = Message;
  request.ticker = "Ticker";
  request.sound = request.vibrate = request.lights = true;
  request.smallIcon = "bell";
  request.smallIconColor = "#FFFFFF";
  request.largeIcon = "app_icon";
  Debug::LogError("ASSIGN_KEY_NOTIFICATION_DAY_CONNECTED " + std::to_string(id) + "\nINFOR: " + Message);
  engine::LocalNotifications::Current().Schedule(request);
}

void NotificationController::CancelAll() { engine::LocalNotifications::Current().CancelAll(); }

void NotificationController::Cancel_ID(int id) { engine::LocalNotifications::Current().Cancel(id); }

MARBLE_COMPONENT(NotificationController)

}  // namespace marble
