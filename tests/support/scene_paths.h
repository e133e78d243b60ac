#pragma once
// Where the game scene's interface parts stand, for tests that press them or look at them.

namespace marble::testing::scene {

inline constexpr const char* kHand = "Canvas/PanelGamePlay/HandHint";
inline constexpr const char* kDark = "Canvas/PanelGamePlay/PanelDark";
inline constexpr const char* kHintButton = "Canvas/PanelGamePlay/BtnHint";
inline constexpr const char* kNext = "Canvas/PanelWin/Card/BtnNext";

}  // namespace marble::testing::scene
