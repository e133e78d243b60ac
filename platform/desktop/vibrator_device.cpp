/*
 * Tries the pad's rumble first and, without a pad or when playing fails, stores the start and end
 * of a shake. The offset is worked out from those two times on request, so nothing has to be
 * updated between frames.
 */
#include "platform/desktop/vibrator_device.h"

#include <algorithm>
#include <cmath>

namespace marble::desktop {

namespace {
constexpr std::int64_t kLongestShakeMs = 350;  // a view shaking for half a second is unpleasant
constexpr float kShakePixels = 6;
constexpr float kRumbleStrength = 0.75f;
}  // namespace

DesktopVibrator::DesktopVibrator(bool allowRumble) {
  if (!allowRumble || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
  for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    // A device that opens but cannot rumble is closed here, because the destructor closes just the
    // one that was kept.
    if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
      haptic_ = haptic;
    else if (haptic)
      SDL_HapticClose(haptic);
  }
}

DesktopVibrator::~DesktopVibrator() {
  if (haptic_) SDL_HapticClose(haptic_);
  if (SDL_WasInit(SDL_INIT_HAPTIC)) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void DesktopVibrator::Vibrate(std::int64_t milliseconds) {
  if (haptic_ && SDL_HapticRumblePlay(haptic_, kRumbleStrength, static_cast<Uint32>(milliseconds)) == 0) return;
  shakeStart_ = Clock::now();
  shakeEnd_ = shakeStart_ + std::chrono::milliseconds(std::min(milliseconds, kLongestShakeMs));
}

engine::Vec2 DesktopVibrator::ShakeOffset(Clock::time_point now) const {
  // This also covers a shake of zero length, where the division below would be by zero.
  if (now >= shakeEnd_ || now < shakeStart_) return {0, 0};
  const float t = std::chrono::duration<float>(now - shakeStart_).count();
  // Falls from 1 to 0: a 200 ms shake asked about after 100 ms gives 0.5, so an amplitude of 3
  // pixels.
  const float left = std::chrono::duration<float>(shakeEnd_ - now).count() / std::chrono::duration<float>(shakeEnd_ - shakeStart_).count();
  const float amplitude = kShakePixels * left;  // dies away
  return {amplitude * std::sin(t * 90), amplitude * 0.5f * std::cos(t * 70)};
}

}  // namespace marble::desktop
