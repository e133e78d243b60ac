/*
 * Both reports go through Send, which makes one SDK call for each event and passes the level as
 * decimal text, so 7 goes out as "7".
 */
#include "ads/attribution_reporter.h"

#include <string>

#include "platform/analytics.h"

namespace marble {

namespace {
void Send(const char* name, std::int32_t level) {
  engine::Attribution::Current().SendEvent(name, {{"af_level", std::to_string(level)}});
}
}  // namespace

void AttributionReporter::InterEvent(std::int32_t level) { Send("af_inters", level); }
void AttributionReporter::RewardEvent(std::int32_t level) { Send("af_rewarded", level); }

}  // namespace marble
