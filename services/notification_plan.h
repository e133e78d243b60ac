#pragma once
// The reminder plan from the scene data: one entry per day from the first start on, each with a
// few time slots, each slot with titles and texts to pick from. The last day is also the pattern
// of the days repeated after the plan.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace marble {

struct NotificationTime {
  static void Reflect(Reflector<NotificationTime>& r);
  // On the first start's day, hours from now; on every other day, the hour of the day (0-23).
  std::int32_t timePush = 0;
  std::vector<std::string> list_Title;
  std::vector<std::string> list_StrInfor;  // text k goes with title k
};

struct NotificationDay {
  static void Reflect(Reflector<NotificationDay>& r);
  std::int32_t id = 0;  // the base of this day's notification ids
  std::vector<NotificationTime> list_Times;
};

struct NotificationData {
  static void Reflect(Reflector<NotificationData>& r);
  std::vector<NotificationDay> list_NotificationDays;
};

// What is wrong with one slot of day `day` (empty when nothing is); the controller skips such a
// slot and lint refuses the plan. Day 0's hours count from now, so they need only be positive.
std::string SlotProblem(const NotificationTime& slot, int day);

// Every problem of a plan, each naming the day and the slot, including ids that two of a start's
// notifications would share or that the test notification uses.
std::vector<std::string> PlanProblems(const NotificationData& plan);

// Ids, worked out so that no two notifications of a start share one: day d's slot t gets its
// day's id + d + t, and repetition r of the last day's slot t follows on after the largest of
// those, r * (slots of the last day) + t further.
std::int32_t PlanId(const NotificationDay& day, int d, int t);
std::int32_t RepeatBase(const NotificationData& plan);
std::int32_t RepeatId(const NotificationData& plan, int r, int t);

constexpr int kRepeatedDays = 15;     // days scheduled after the plan
constexpr std::int32_t kTestNotificationId = 1;

}  // namespace marble
