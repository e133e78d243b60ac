/*
 * Presses the back key in the running game and checks which panels show after the one frame that
 * handles the press. The settings panel opens over the bare level, stays open on a second press
 * and does not open over the win panel.
 */
#include "ui/back_key.h"

#include <gtest/gtest.h>

#include "tests/support/game_scene_fixture.h"

namespace marble {
namespace {

class BackKeyTest : public testing::GameSceneFixture {
 protected:
  void Back() {
    game->PressBack();
    Frames(1);
  }
};

TEST_F(BackKeyTest, TheBackKeyOpensTheSettingsOverTheLevelOnly) {
  OpenGame();
  Frames(2);
  ASSERT_FALSE(shown("Canvas/PanelSetting"));
  Back();
  EXPECT_TRUE(shown("Canvas/PanelSetting"));
  Back();
  EXPECT_TRUE(shown("Canvas/PanelSetting")) << "a second press leaves the panel open";

  ObjectAt("Canvas/PanelSetting").SetActive(false);
  ObjectAt("Canvas/PanelWin").SetActive(true);
  Back();
  EXPECT_FALSE(shown("Canvas/PanelSetting")) << "nothing opens over the win panel";

  // No new press is made here, so a panel opening now would mean the earlier press had been kept.
  ObjectAt("Canvas/PanelWin").SetActive(false);
  Frames(3);
  EXPECT_FALSE(shown("Canvas/PanelSetting")) << "the press was used up in its own frame";
}

}  // namespace
}  // namespace marble
