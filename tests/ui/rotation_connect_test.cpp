/*
 * Takes the network down and up again and checks the no-internet panel: its spinner turns while
 * the panel shows, and panel and input block go together once the network is back. CheckInter2 is
 * called after going offline to bring the panel up.
 */
#include "ui/rotation_connect.h"

#include <gtest/gtest.h>

#include "tests/support/game_scene_fixture.h"

namespace marble {
namespace {

class RotationConnectTest : public testing::GameSceneFixture {
 protected:
  static constexpr const char* kSpinner = "Canvas/PanelConnectInternet/Card/Spinner";
  float angle() const { return ObjectAt(kSpinner).transform().rotationZ(); }
};

TEST_F(RotationConnectTest, TheSpinnerTurnsClockwiseOnlyWhileThePanelShows) {
  OpenGame();
  Seconds(0.5);
  EXPECT_EQ(angle(), 0) << "the panel is hidden while online";

  network->SetOnline(false);
  ui().CheckInter2();
  Seconds(0.5);
  // Half a second at 300 degrees a second makes 150, negative for a clockwise turn.
  EXPECT_NEAR(angle(), -150, 0.5) << "300 degrees a second, the angle falling";
}

TEST_F(RotationConnectTest, ThePanelGoesAndTheInputBlockLiftsInTheFrameTheNetworkReturns) {
  OpenGame();
  network->SetOnline(false);
  ui().CheckInter2();
  Frames(3);
  EXPECT_TRUE(shown("Canvas/PanelConnectInternet"));
  EXPECT_TRUE(controller().isOnSetting);

  network->SetOnline(true);
  // CheckInter2 is not called this time: the open panel has to notice the network by itself within
  // one frame.
  Frames(1);
  EXPECT_FALSE(shown("Canvas/PanelConnectInternet"));
  EXPECT_FALSE(controller().isOnSetting);
}

}  // namespace
}  // namespace marble
