/*
 * Checks that a vibration asked for by the game reaches the installed motor and the trace, that
 * durations below one millisecond reach neither, and that a motor installed in one run is not
 * carried into the next.
 */
#include "platform/vibrator.h"

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"
#include "ui/vibration.h"

namespace marble {
namespace {

// Adds up the durations it is given, so a call that should not arrive shows as a changed sum, with
// the exception of a zero.
class CountingMotor : public engine::VibratorDevice {
 public:
  void Vibrate(std::int64_t milliseconds) override { total += milliseconds; }
  std::int64_t total = 0;
};

class VibrationTest : public testing::GameFixture {};

TEST_F(VibrationTest, GoesToTheDeviceAndTheTraceAndIgnoresDurationsBelowOneMillisecond) {
  StartGame();
  CountingMotor motor;
  {
    // The motor is installed for this block alone. The 30 milliseconds asked for after it are
    // missing from the sum of 500 but present in the trace.
    engine::InstalledBackend<engine::VibratorService> installed(game->Service<engine::VibratorService>(), &motor);
    Vibration::Vibrate(500);
    Vibration::Vibrate(0);
    Vibration::Vibrate(-20);
  }
  Vibration::Vibrate(30);  // headless: only the trace hears it
  EXPECT_EQ(motor.total, 500);
  // Two entries for four calls, 500 and 30. The trace is what rules out the call with 0, which the
  // motor's sum could not show.
  ASSERT_EQ(trace.Of("vibrate").size(), 2u);
  EXPECT_EQ(trace.Of("vibrate")[1]["ms"], 30);
  EXPECT_EQ(engine::VibratorService::GetSystemService("camera"), nullptr);
}

TEST_F(VibrationTest, EachRunHasItsOwnVibrator) {
  StartGame();
  CountingMotor motor;
  // Installed directly, with no scope to take it out again, so it is still in place when the next
  // run starts.
  game->Service<engine::VibratorService>().Install(&motor);
  StartGame();  // a new run starts with the still motor of its own
  Vibration::Vibrate(40);
  EXPECT_EQ(motor.total, 0);
  EXPECT_EQ(trace.Of("vibrate").size(), 1u);
}

}  // namespace
}  // namespace marble
