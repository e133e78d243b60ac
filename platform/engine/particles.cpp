/*
 * Runs a particle burst as nothing more than a start time on the game clock: Play stamps it, Stop
 * resets it to -1, and the queries work out their answers from it on demand, so nothing here needs
 * updating per frame.
 */
#include "platform/engine/particles.h"

#include <algorithm>

#include "platform/engine/json.h"
#include "platform/engine/runtime.h"

namespace marble::engine {

void ParticleSystem::Reflect(Reflector<ParticleSystem>& r) {
  r.field("effect", &ParticleSystem::effect)
      .field("duration", &ParticleSystem::duration)
      .field("count", &ParticleSystem::count)
      .field("playOnEnable", &ParticleSystem::playOnEnable)
      .field("sortingOrder", &ParticleSystem::sortingOrder);
}

const std::vector<std::string>& ParticleSystem::Kinds() {
  static const std::vector<std::string> kinds{"confetti", "sparkles", "bubbles"};
  return kinds;
}

void ParticleSystem::Play() {
  // Checked before the stamp, so a refused effect leaves an earlier burst running.
  if (std::find(Kinds().begin(), Kinds().end(), effect) == Kinds().end())
    throw EngineError("UnknownEffect: '" + gameObject().Path() + "' plays particles of kind '" + effect +
                      "'; the kinds are confetti, sparkles and bubbles");
  startedAt_ = Time::time();
  if (Trace::Enabled()) Trace::Emit("particles", {{"path", gameObject().Path()}, {"effect", effect}});
}

void ParticleSystem::Stop() { startedAt_ = -1; }

// The end is exclusive: a burst begun at 3 with duration 2 plays at 4.9 and is over at 5.
bool ParticleSystem::isPlaying() const { return startedAt_ >= 0 && Time::time() - startedAt_ < duration; }

// Keeps growing past `duration` until Stop or another Play.
double ParticleSystem::elapsed() const { return startedAt_ < 0 ? 0 : Time::time() - startedAt_; }

MARBLE_COMPONENT(ParticleSystem)

}  // namespace marble::engine
