#pragma once
// The phone's vibrator, reached the way the game reaches it on Android: through the system
// service "vibrator". It is a platform service of the running engine (platform/engine/service.h):
// the desktop front end installs a device (a rumble pad, or a shake of the game view); headless
// the motor is still. Every vibration shows in the trace either way.

#include <cstdint>
#include <string_view>

#include "platform/engine/service.h"

namespace marble::engine {

class VibratorDevice {
 public:
  virtual ~VibratorDevice() = default;
  virtual void Vibrate(std::int64_t milliseconds) = 0;
};

class VibratorService : public PlatformService<VibratorDevice> {
 public:
  VibratorService();

  // The running engine's system service by name; "vibrator" is the only one there is. nullptr
  // for any other name.
  static VibratorService* GetSystemService(std::string_view name);

  // Vibrates for the duration; a duration below 1 ms does nothing.
  void vibrate(std::int64_t milliseconds);
};

}  // namespace marble::engine
