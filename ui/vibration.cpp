#include "ui/vibration.h"

#include "platform/vibrator.h"

namespace marble {

void Vibration::Vibrate(std::int64_t milliseconds) {
  // The service handle is taken on first use and kept for the life of the process.
  static engine::VibratorService* const vibrator = engine::VibratorService::GetSystemService("vibrator");
  vibrator->vibrate(milliseconds);
}

}  // namespace marble
