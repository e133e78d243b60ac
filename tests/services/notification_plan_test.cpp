/*
 * Checks how notification ids are handed out and which mistakes in a plan are reported. Small
 * plans are built from nested braces and passed to the id functions and to PlanProblems. The
 * expected ids fit one sum: the day's own number, plus its position in the plan, plus the slot's
 * position.
 */
#include "services/notification_plan.h"

#include <gtest/gtest.h>

namespace marble {
namespace {

// Separate counts for titles and texts let a case make the two lists disagree or leave one empty.
NotificationTime Slot(int hour, int titles = 1, int texts = 1) {
  NotificationTime slot;
  slot.timePush = hour;
  slot.list_Title.assign(titles, "title");
  slot.list_StrInfor.assign(texts, "text");
  return slot;
}

NotificationData Plan(std::vector<NotificationDay> days) {
  NotificationData plan;
  plan.list_NotificationDays = std::move(days);
  return plan;
}

TEST(NotificationPlan, RepeatedDaysFollowThePlansIdsWithoutSharingAny) {
  // The last day has two slots: thirty repeats, thirty ids, all after the plan's.
  const NotificationData plan = Plan({{100, {Slot(3)}}, {200, {Slot(12), Slot(19)}}});
  // The highest id in the plan is 200 + 1 + 1 = 202, so repeats start at 203. Each repeated day
  // takes two ids, and the last is 203 + 14 * 2 + 1 = 232.
  EXPECT_EQ(RepeatBase(plan), 203);
  EXPECT_EQ(RepeatId(plan, 0, 0), 203);
  EXPECT_EQ(RepeatId(plan, 0, 1), 204);
  EXPECT_EQ(RepeatId(plan, 1, 0), 205);
  EXPECT_EQ(RepeatId(plan, kRepeatedDays - 1, 1), 232);
  EXPECT_TRUE(PlanProblems(plan).empty());
}

TEST(NotificationPlan, ProblemsNameTheDayTheSlotAndWhatIsWrong) {
  struct Case {
    NotificationData plan;
    std::string problem;
  };
  const Case cases[] = {
      {Plan({}), "the plan has no day"},
      {Plan({{100, {Slot(3, 0, 1)}}}), "day 0, slot 0 has 1 texts but only 0 titles"},
      {Plan({{100, {Slot(3, 1, 0)}}}), "day 0, slot 0 has no text"},
      {Plan({{100, {Slot(3)}}, {200, {Slot(24)}}}), "day 1, slot 0 has the hour 24, outside 0 to 23"},
      {Plan({{0, {Slot(3), Slot(4)}}}), "day 0, slot 1 has the id 1, as the test notification does"},
      {Plan({{100, {Slot(3)}}, {99, {Slot(12)}}}), "day 1, slot 0 has the id 100, as day 0, slot 0 does"},
  };
  // The expected problem may stand anywhere in the list, so a plan may report others as well.
  for (const Case& c : cases) {
    const std::vector<std::string> problems = PlanProblems(c.plan);
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
        << c.problem << "\nfound: " << (problems.empty() ? "nothing" : problems.front());
  }
}

}  // namespace
}  // namespace marble
