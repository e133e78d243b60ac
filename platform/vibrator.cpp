#include "platform/vibrator.h"

#include <memory>

#include "platform/engine.h"
#include "platform/engine/json.h"

namespace marble::engine {

namespace {
// A phone without a motor: the vibration is asked for and nothing moves.
class StillMotor final : public VibratorDevice {
 public:
  void Vibrate(std::int64_t) override {}
};
}  // namespace

VibratorService::VibratorService() : PlatformService(std::make_unique<StillMotor>()) {}

VibratorService* VibratorService::GetSystemService(std::string_view name) {
  return name == "vibrator" ? &Engine::Current().Service<VibratorService>() : nullptr;
}

void VibratorService::vibrate(std::int64_t milliseconds) {
  if (milliseconds < 1) return;
  if (Trace::Enabled()) Trace::Emit("vibrate", {{"ms", milliseconds}});
  backend().Vibrate(milliseconds);
}

}  // namespace marble::engine
