#pragma once
// Vibration on desktop: a rumble on the first game pad that can rumble, and otherwise a short
// shake of the game view, which the window reads as an offset for its drawing.

#include <SDL2/SDL.h>

#include <chrono>

#include "platform/engine.h"
#include "platform/vibrator.h"

namespace marble::desktop {

class DesktopVibrator final : public engine::VibratorDevice {
 public:
  using Clock = std::chrono::steady_clock;
  // `allowRumble` false keeps to the shake (off-screen runs have no pads to ask).
  explicit DesktopVibrator(bool allowRumble);
  ~DesktopVibrator() override;
  DesktopVibrator(const DesktopVibrator&) = delete;
  DesktopVibrator& operator=(const DesktopVibrator&) = delete;

  void Vibrate(std::int64_t milliseconds) override;
  // How far the view is pushed at `now`, in pixels; zero when nothing shakes.
  engine::Vec2 ShakeOffset(Clock::time_point now) const;
  bool rumbles() const { return haptic_ != nullptr; }

 private:
  SDL_Haptic* haptic_ = nullptr;
  Clock::time_point shakeStart_{}, shakeEnd_{};
};

}  // namespace marble::desktop
