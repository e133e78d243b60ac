#pragma once
// The win effect: a burst of paper pieces thrown up from the effect's place, tumbling and falling
// and fading in the burst's last quarter. Each piece follows from its index alone, so a frame
// needs no state of its own and every run looks the same.

#include <cstdint>
#include <vector>

#include "platform/engine.h"

namespace marble::desktop {

struct ConfettiPiece {
  engine::Vec2 center;  // pixels, y down
  engine::Vec2 size;    // pixels
  float angle;          // degrees
  engine::Color color;
};

// A repeatable number in 0..1 for piece `index` and property `salt`: a burst needs no state.
inline float BurstNoise(int index, std::uint32_t salt) {
  std::uint32_t h = static_cast<std::uint32_t>(index) * 0x9E3779B1u ^ salt * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// The pieces `elapsed` seconds into a burst of `count` lasting `duration`, thrown from `origin`
// on a screen `screenHeight` pixels tall.
void ConfettiAt(double elapsed, double duration, int count, engine::Vec2 origin, float screenHeight,
                std::vector<ConfettiPiece>& pieces);

}  // namespace marble::desktop
