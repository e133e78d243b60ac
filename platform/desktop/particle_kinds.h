#pragma once
// The kinds of particle effect the front end draws, each a pure function of its pieces' index and
// the time since the burst began: "confetti" (the win), "sparkles" (stars bursting out of a spot
// and fading, for something that just appeared) and "bubbles" (rising, wobbling and popping).

#include <string_view>
#include <vector>

#include "platform/desktop/confetti.h"

namespace marble::desktop {

struct ParticleKind {
  enum class Shape { Paper, Star, Bubble };
  std::string_view name;
  Shape shape;
  // Fills `pieces` for `elapsed` seconds into a burst of `count` pieces lasting `duration`.
  void (*at)(double elapsed, double duration, int count, engine::Vec2 origin, float screenHeight,
             std::vector<ConfettiPiece>& pieces);
};

// The kind of that name; nullptr for a name the engine would have refused.
const ParticleKind* FindParticleKind(std::string_view name);

void SparklesAt(double elapsed, double duration, int count, engine::Vec2 origin, float screenHeight,
                std::vector<ConfettiPiece>& pieces);
void BubblesAt(double elapsed, double duration, int count, engine::Vec2 origin, float screenHeight,
               std::vector<ConfettiPiece>& pieces);

}  // namespace marble::desktop
