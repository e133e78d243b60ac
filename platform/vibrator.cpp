#include "platform/vibrator.h"

#include "platform/engine.h"
#include "platform/engine/json.h"

namespace marble::engine {

namespace {
VibratorDevice* installedDevice = nullptr;
}

VibratorService* VibratorService::GetSystemService(std::string_view name) {
  static VibratorService vibrator;
  return name == "vibrator" ? &vibrator : nullptr;
}

void VibratorService::vibrate(std::int64_t milliseconds) {
  if (milliseconds < 1) return;
  if (Trace::Enabled()) Trace::Emit("vibrate", {{"ms", milliseconds}});
  if (installedDevice) installedDevice->Vibrate(milliseconds);
}

void VibratorService::InstallDevice(VibratorDevice* device) { installedDevice = device; }

}  // namespace marble::engine
