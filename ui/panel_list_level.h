#pragma once
// The level list: one button per level template, laid out in pages by LevelButtonGrid. A button
// jumps to its level; the list stores it as the point to resume from.

#include <cstdint>

#include "platform/engine.h"

namespace marble {

class UiController;

class PanelListLevel : public Component {
 public:
  static void Reflect(Reflector<PanelListLevel>& r);
  static UiController& UI();

  // The button of level `index` (0-based).
  void Level(std::int32_t index);
};

// The no-internet panel: shown and hidden by the internet check; its spinner repeats the check.
class PanelConnectInternet : public Component {};

}  // namespace marble
