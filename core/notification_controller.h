#pragma once
// The reminder notifications. Each time it is created the controller works out where the player
// stands in the plan (from the first start's date and a counter of later starts, both in the
// plain store), cancels everything scheduled before and hands the scheduler a fresh set: the
// plan's days from today on, then fifteen days like the plan's last. Further starts on the day of
// the first start keep the first schedule.
//
// Fire times are local wall-clock times turned into instants through the zone, so a reminder
// set for 19:00 fires at 19:00 across a daylight-saving change. A reminder whose time has already
// passed is skipped, and a slot the plan gets wrong is skipped with an error line.

#include <ctime>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "services/notification_plan.h"

namespace marble {

class NotificationController : public Component {
 public:
  static void Reflect(Reflector<NotificationController>& r);

  static constexpr const char* KEY_NOTIFICATION_DAY = "KEY_NOTIFICATION_DAY_CONNECTED";
  static constexpr const char* KEY_NOTIFICATION_DAY_FIRST = "KEY_NOTIFICATION_DAY_FIRST_CONNECTED";

  Asset<NotificationData> notificationData;

  void Push_Notification();
  void ScheduleCustom(int id, float timeDelay, const std::string& Message, const std::string& title_notif);
  void CancelAll();
  void Cancel_ID(int id);

  // The stored keys, with the application identifier in upper case.
  static std::string FirstStartKey();
  static std::string DayCounterKey();
  // The first start's stored text: "YYYY-MM-DDTHH:MM:SS", or the older "M/D/YYYY h:mm:ss AM".
  static std::optional<std::tm> ReadFirstStart(const std::string& text);
  static std::string WriteFirstStart(const std::tm& local);

 protected:
  void Awake() override { Push_Notification(); }
  void Start() override;

 private:
  void Push_Notif(std::time_t dateTimeNow, int count, int varR, int dayCur);
  void ScheduleFirstDay(std::time_t now);
  void ScheduleRepeats(std::time_t now, int firstOffset);
  // One slot on the day `dayOffset` days from now's date, at its hour and a drawn minute.
  void ScheduleSlot(std::time_t now, const NotificationTime& slot, int day, int t, std::int32_t id, int dayOffset);
  void Pick(const NotificationTime& slot, std::int32_t id, std::time_t fireAt, std::time_t now);
};

}  // namespace marble
