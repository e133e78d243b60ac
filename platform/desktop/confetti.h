#pragma once
// The win effect: a burst of paper pieces thrown up from the effect's place, tumbling and falling
// and fading in the burst's last quarter. Each piece follows from its index alone, so a frame
// needs no state of its own and every run looks the same.

#include <vector>

#include "platform/engine.h"

namespace marble::desktop {

struct ConfettiPiece {
  engine::Vec2 center;  // pixels, y down
  engine::Vec2 size;    // pixels
  float angle;          // degrees
  engine::Color color;
};

// The pieces `elapsed` seconds into a burst of `count` lasting `duration`, thrown from `origin`
// on a screen `screenHeight` pixels tall.
void ConfettiAt(double elapsed, double duration, int count, engine::Vec2 origin, float screenHeight,
                std::vector<ConfettiPiece>& pieces);

}  // namespace marble::desktop
