#include "ui/vibration.h"

#include "platform/vibrator.h"

namespace marble {

void Vibration::Vibrate(std::int64_t milliseconds) {
  // The service belongs to the running engine, so the handle is asked for each time.
  engine::VibratorService::GetSystemService("vibrator")->vibrate(milliseconds);
}

}  // namespace marble
