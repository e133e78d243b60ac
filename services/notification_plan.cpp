/*
 * Works out the ids of a plan's notifications and finds what is wrong with the plan. PlanProblems
 * goes through the plan's own slots first and then the repetitions of its last day, entering each
 * id in one map, so a clash between two of them or with the test notification is reported. The ids
 * depend on nothing but the plan, so the same plan gives the same ids again.
 */
#include "services/notification_plan.h"

#include <algorithm>
#include <map>

namespace marble {

void NotificationTime::Reflect(Reflector<NotificationTime>& r) {
  r.field("timePush", &NotificationTime::timePush)
      .field("list_Title", &NotificationTime::list_Title)
      .field("list_StrInfor", &NotificationTime::list_StrInfor);
}

void NotificationDay::Reflect(Reflector<NotificationDay>& r) {
  r.field("id", &NotificationDay::id).field("list_Times", &NotificationDay::list_Times);
}

void NotificationData::Reflect(Reflector<NotificationData>& r) {
  r.field("list_NotificationDays", &NotificationData::list_NotificationDays);
}

std::string SlotProblem(const NotificationTime& slot, int day) {
  // Has to come first: a slot with neither texts nor titles would pass the size comparison below.
  // Surplus titles are accepted.
  if (slot.list_StrInfor.empty()) return "has no text";
  if (slot.list_Title.size() < slot.list_StrInfor.size())
    return "has " + std::to_string(slot.list_StrInfor.size()) + " texts but only " +
           std::to_string(slot.list_Title.size()) + " titles";
  if (day == 0 && (slot.timePush < 0 || slot.timePush > 24 * 7))
    return "fires " + std::to_string(slot.timePush) + " hours after the first start, outside 0 to 168";
  if (day > 0 && (slot.timePush < 0 || slot.timePush > 23))
    return "has the hour " + std::to_string(slot.timePush) + ", outside 0 to 23";
  return {};
}

// Distinct ids depend on the spacing of the day ids: with id 10 on both day 0 and day 1, slot 1 of
// the first and slot 0 of the second both get 11.
std::int32_t PlanId(const NotificationDay& day, int d, int t) { return day.id + d + t; }

std::int32_t RepeatBase(const NotificationData& plan) {
  std::int32_t largest = 0;
  const auto& days = plan.list_NotificationDays;
  for (int d = 0; d < static_cast<int>(days.size()); ++d)
    for (int t = 0; t < static_cast<int>(days[d].list_Times.size()); ++t) largest = std::max(largest, PlanId(days[d], d, t));
  return largest + 1;
}

// With day ids 10 and 20 and two slots each, the plan uses 10, 11, 21 and 22, so the base is 23
// and repetition 1, slot 1 gets 23 + 1 * 2 + 1 = 26.
std::int32_t RepeatId(const NotificationData& plan, int r, int t) {
  const int slots = plan.list_NotificationDays.empty() ? 0 : static_cast<int>(plan.list_NotificationDays.back().list_Times.size());
  return RepeatBase(plan) + r * slots + t;
}

std::vector<std::string> PlanProblems(const NotificationData& plan) {
  std::vector<std::string> problems;
  const auto& days = plan.list_NotificationDays;
  if (days.empty()) problems.push_back("the plan has no day");
  std::map<std::int32_t, std::string> owners{{kTestNotificationId, "the test notification"}};
  auto claim = [&](std::int32_t id, const std::string& who) {
    // emplace keeps the entry already there, so each later clash names the first owner of the id.
    auto [it, fresh] = owners.emplace(id, who);
    if (!fresh) problems.push_back(who + " has the id " + std::to_string(id) + ", as " + it->second + " does");
  };
  for (int d = 0; d < static_cast<int>(days.size()); ++d) {
    for (int t = 0; t < static_cast<int>(days[d].list_Times.size()); ++t) {
      const std::string where = "day " + std::to_string(d) + ", slot " + std::to_string(t);
      if (std::string problem = SlotProblem(days[d].list_Times[t], d); !problem.empty())
        problems.push_back(where + " " + problem);
      claim(PlanId(days[d], d, t), where);
    }
  }
  if (!days.empty())
    for (int r = 0; r < kRepeatedDays; ++r)
      for (int t = 0; t < static_cast<int>(days.back().list_Times.size()); ++t)
        claim(RepeatId(plan, r, t), "repeated day " + std::to_string(r) + ", slot " + std::to_string(t));
  return problems;
}

}  // namespace marble
