#pragma once
// A particle effect: a burst of a named kind that lasts `duration` seconds of game time once
// played: "confetti" (the win), "sparkles" (stars bursting out of a spot) or "bubbles" (rising
// and popping). Front ends draw it while it plays; the trace shows each burst.

#include <string>
#include <vector>

#include "platform/engine/renderer.h"

namespace marble::engine {

class ParticleSystem : public Renderer {
 public:
  static void Reflect(Reflector<ParticleSystem>& r);

  std::string effect = "confetti";
  float duration = 2;      // seconds
  std::int32_t count = 80; // particles in one burst
  bool playOnEnable = false;  // bursts each time its object is shown (a spot that lights up)

  static const std::vector<std::string>& Kinds();

  // Raises EngineError for an effect of a kind no front end draws.
  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds since the burst began; meaningful while playing.
  double elapsed() const;

 protected:
  void OnEnable() override {
    if (playOnEnable) Play();
  }

 private:
  double startedAt_ = -1;
};

}  // namespace marble::engine
