/*
 * Computes the whole burst afresh for a given moment, keeping no state between calls: each piece's
 * path, size, turn and colour follow from the elapsed time and its index. Distances are fractions
 * of the screen height, so the burst scales with the screen.
 */
#include "platform/desktop/confetti.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace marble::desktop {

namespace {

constexpr std::array<engine::Color, 7> kPalette{{{1.00f, 0.35f, 0.40f, 1},
                                                 {1.00f, 0.80f, 0.20f, 1},
                                                 {0.30f, 0.80f, 0.45f, 1},
                                                 {0.25f, 0.60f, 1.00f, 1},
                                                 {1.00f, 0.50f, 0.80f, 1},
                                                 {1.00f, 0.60f, 0.20f, 1},
                                                 {0.65f, 0.45f, 1.00f, 1}}};

}  // namespace

void ConfettiAt(double elapsed, double duration, int count, engine::Vec2 origin, float screenHeight,
                std::vector<ConfettiPiece>& pieces) {
  // Cleared before the early return, so a burst that has not begun leaves no old pieces.
  pieces.clear();
  if (elapsed < 0 || duration <= 0) return;
  const float t = static_cast<float>(elapsed), h = screenHeight;
  // Full until the last quarter: with a duration of 2, alpha is 1 up to 1.5, 0.5 at 1.75 and 0
  // from 2 on.
  const float fade = std::clamp(static_cast<float>((duration - elapsed) / (duration * 0.25)), 0.0f, 1.0f);
  for (int i = 0; i < count; ++i) {
    const float spread = (BurstNoise(i, 1) - 0.5f) * 1.4f;      // screen heights a second, sideways
    const float rise = 0.5f + 0.5f * BurstNoise(i, 2);           // screen heights a second, upward
    const float gravity = 0.6f;                             // screen heights a second squared
    const float drag = 1 / (1 + 1.2f * t);                  // the paper slows down
    const float flutter = std::sin(t * (4 + 4 * BurstNoise(i, 3)) + 6.28f * BurstNoise(i, 4)) * 0.015f;
    const float x = origin.x + h * ((BurstNoise(i, 10) - 0.5f) * 0.1f + spread * t * drag + flutter);
    // Height is subtracted because y grows downward. Drag slows the rise but not the fall, so
    // gravity wins in the end.
    const float y = origin.y - h * ((BurstNoise(i, 11) - 0.5f) * 0.05f + rise * t * drag - 0.5f * gravity * t * t);
    const float side = h * (0.010f + 0.008f * BurstNoise(i, 5));
    // Between 0 and 1; it squeezes the height to as little as 0.35 of the side, like paper turning
    // over.
    const float tumble = std::fabs(std::cos(t * (3 + 5 * BurstNoise(i, 6)) + 3 * BurstNoise(i, 7)));
    engine::Color color = kPalette[static_cast<std::size_t>(i) % kPalette.size()];
    color.a = fade;
    pieces.push_back({{x, y}, {side, side * (0.35f + 0.65f * tumble)}, 360 * BurstNoise(i, 8) + t * (200 + 300 * BurstNoise(i, 9)),
                      color});
  }
}

}  // namespace marble::desktop
