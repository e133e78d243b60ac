#pragma once
// The phone's vibrator, reached the way the game reaches it on Android: through the system
// service "vibrator", whose handle is taken once and kept. On desktop the front end installs a
// device (a rumble pad, or a shake of the game view); headless there is none. Every vibration
// shows in the trace either way.

#include <cstdint>
#include <string_view>

namespace marble::engine {

class VibratorDevice {
 public:
  virtual ~VibratorDevice() = default;
  virtual void Vibrate(std::int64_t milliseconds) = 0;
};

class VibratorService {
 public:
  // The system service by name; "vibrator" is the only one there is. nullptr for any other name.
  static VibratorService* GetSystemService(std::string_view name);

  // Vibrates for the duration; a duration below 1 ms does nothing.
  void vibrate(std::int64_t milliseconds);

  // The device vibrations go to; nullptr (the default) for none.
  static void InstallDevice(VibratorDevice* device);
};

}  // namespace marble::engine
