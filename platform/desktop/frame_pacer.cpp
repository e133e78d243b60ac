/*
 * Wait reads the clock, has Next move the stored due time on by one period, and sleeps until then.
 */
#include "platform/desktop/frame_pacer.h"

#include <thread>

namespace marble::desktop {

std::chrono::nanoseconds FramePacer::PeriodFor(int framesPerSecond) {
  const int rate = framesPerSecond > 0 ? framesPerSecond : 60;
  return std::chrono::nanoseconds(1'000'000'000LL / rate);
}

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now, int framesPerSecond) {
  const auto period = PeriodFor(framesPerSecond);
  due_ += period;
  // A due time less than one period past is kept, so the sleep ends at once.
  if (due_ < now - period || due_ > now + period) due_ = now + period;  // behind, or the rate changed
  return due_;
}

void FramePacer::Wait(int framesPerSecond) {
  const auto due = Next(Clock::now(), framesPerSecond);
  std::this_thread::sleep_until(due);
}

}  // namespace marble::desktop
