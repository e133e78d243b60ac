#pragma once
// Makes the phone vibrate through the system's vibrator service. It does not read the
// vibration setting: callers do.

#include <cstdint>

namespace marble {

class Vibration {
 public:
  static void Vibrate(std::int64_t milliseconds);
};

}  // namespace marble
