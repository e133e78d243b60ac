#pragma once
// Finished ads reported to the attribution SDK, each with the level number as "af_level".

#include <cstdint>

namespace marble {

struct AttributionReporter {
  static void InterEvent(std::int32_t level);   // "af_inters"
  static void RewardEvent(std::int32_t level);  // "af_rewarded"
};

}  // namespace marble
