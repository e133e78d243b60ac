#pragma once
// The win panel, shown two seconds after a level is won; its button goes on to the next level.
// After the last template the player continues with a random earlier one:
//   - with 110 templates or more, one of the templates N-109 .. N-80 (N templates);
//   - with fewer, one of the templates 0 .. N-2, so that it is never the level just won.

#include <cstdint>

#include "platform/engine.h"

namespace marble {

class UiController;

class PanelWin : public Component {
 public:
  static void Reflect(Reflector<PanelWin>& r);
  static UiController& UI();

  void Btn_Win();

  // The template index that follows the last one of `templates`, drawn with the engine's random
  // numbers.
  static std::int32_t ReplayIndex(std::int32_t templates);
};

}  // namespace marble
