#pragma once
// A particle effect: a burst of a named kind ("confetti") that lasts `duration` seconds of game
// time once played. Front ends draw it while it plays; the trace shows each burst.

#include <string>

#include "platform/engine/renderer.h"

namespace marble::engine {

class ParticleSystem : public Renderer {
 public:
  static void Reflect(Reflector<ParticleSystem>& r);

  std::string effect = "confetti";
  float duration = 2;      // seconds
  std::int32_t count = 80; // particles in one burst

  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds since the burst began; meaningful while playing.
  double elapsed() const;

 private:
  double startedAt_ = -1;
};

}  // namespace marble::engine
