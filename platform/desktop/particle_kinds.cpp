/*
 * Works out where the pieces of a burst are at a given moment. A lookup by name yields a table
 * entry with the shape and the function that fills the pieces, and those functions keep nothing
 * between calls, so any moment can be computed on its own.
 */
#include "platform/desktop/particle_kinds.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace marble::desktop {

const ParticleKind* FindParticleKind(std::string_view name) {
  // Static, because callers receive pointers into this table.
  static const std::array<ParticleKind, 3> kinds{{{"confetti", ParticleKind::Shape::Paper, ConfettiAt},
                                                  {"sparkles", ParticleKind::Shape::Star, SparklesAt},
                                                  {"bubbles", ParticleKind::Shape::Bubble, BubblesAt}}};
  for (const ParticleKind& kind : kinds)
    if (kind.name == name) return &kind;
  return nullptr;
}

void SparklesAt(double elapsed, double duration, int count, engine::Vec2 origin, float screenHeight,
                std::vector<ConfettiPiece>& pieces) {
  pieces.clear();
  // The list is already cleared, so a burst not yet begun shows nothing; a zero duration must not
  // reach the division below.
  if (elapsed < 0 || duration <= 0) return;
  const float t = static_cast<float>(elapsed / duration), h = screenHeight;
  for (int i = 0; i < count; ++i) {
    // Each piece has its own slice of the circle, 30 degrees for a count of 12, and the noise
    // shifts it within that slice.
    const float angle = 6.2832f * (static_cast<float>(i) + 0.5f * BurstNoise(i, 1)) / static_cast<float>(count);
    const float reach = h * (0.06f + 0.06f * BurstNoise(i, 2)) * (1 - (1 - t) * (1 - t));  // fast out, then easing
    const float side = h * (0.018f + 0.014f * BurstNoise(i, 3)) * (1 - t);
    // Opaque until half time, then fading evenly: t = 0.75 gives an alpha of 0.5.
    const engine::Color gold{1, 0.85f + 0.15f * BurstNoise(i, 4), 0.3f + 0.6f * BurstNoise(i, 5), std::min(1.0f, 2 * (1 - t))};
    pieces.push_back({{origin.x + std::cos(angle) * reach, origin.y - std::sin(angle) * reach}, {side, side},
                      t * 180 * (BurstNoise(i, 6) - 0.5f), gold});
  }
}

void BubblesAt(double elapsed, double duration, int count, engine::Vec2 origin, float screenHeight,
               std::vector<ConfettiPiece>& pieces) {
  pieces.clear();
  if (elapsed < 0 || duration <= 0) return;
  const float h = screenHeight;
  for (int i = 0; i < count; ++i) {
    // Each bubble leaves at its own moment and pops when its own life is over.
    const float start = 0.6f * BurstNoise(i, 1) * static_cast<float>(duration);
    // With a duration of 2 and a start of 1.2, life is at most 0.8.
    const float life = std::min((0.3f + 0.4f * BurstNoise(i, 2)) * static_cast<float>(duration),
                                static_cast<float>(duration) - start);  // every bubble pops before the burst ends
    const float age = static_cast<float>(elapsed) - start;
    // Also skips a life of zero, which the size below divides by.
    if (age < 0 || age >= life) continue;
    const float x = origin.x + h * ((BurstNoise(i, 3) - 0.5f) * 0.08f + 0.012f * std::sin(age * (5 + 3 * BurstNoise(i, 4))));
    const float y = origin.y - h * (0.12f + 0.1f * BurstNoise(i, 5)) * age;
    // Grows to full size over the first quarter of its life.
    const float side = h * (0.012f + 0.016f * BurstNoise(i, 6)) * std::min(1.0f, 4 * age / life);
    pieces.push_back({{x, y}, {side, side}, 0, {0.75f, 0.9f, 1, 0.85f}});
  }
}

}  // namespace marble::desktop
