#pragma once
// Keeps the loop to the application's target frame rate: each frame has its moment, one period
// after the last; a loop that falls behind starts counting afresh instead of racing to catch up.
// With vsync the present already waits for the display, and the pacer only holds back frame rates
// below the display's.

#include <chrono>

namespace marble::desktop {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // A rate of 0 or below means the default of 60 frames a second.
  static std::chrono::nanoseconds PeriodFor(int framesPerSecond);

  // The moment the next frame should begin, given when this one began.
  Clock::time_point Next(Clock::time_point now, int framesPerSecond);
  // Sleeps until Next(now, rate).
  void Wait(int framesPerSecond);

 private:
  Clock::time_point due_{};
};

}  // namespace marble::desktop
