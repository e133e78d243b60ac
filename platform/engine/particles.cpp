#include "platform/engine/particles.h"

#include "platform/engine/runtime.h"

namespace marble::engine {

void ParticleSystem::Reflect(Reflector<ParticleSystem>& r) {
  r.field("effect", &ParticleSystem::effect)
      .field("duration", &ParticleSystem::duration)
      .field("count", &ParticleSystem::count)
      .field("sortingOrder", &ParticleSystem::sortingOrder);
}

void ParticleSystem::Play() {
  startedAt_ = Time::time();
  if (Trace::Enabled()) Trace::Emit("particles", {{"path", gameObject().Path()}, {"effect", effect}});
}

void ParticleSystem::Stop() { startedAt_ = -1; }

bool ParticleSystem::isPlaying() const { return startedAt_ >= 0 && Time::time() - startedAt_ < duration; }

double ParticleSystem::elapsed() const { return startedAt_ < 0 ? 0 : Time::time() - startedAt_; }

MARBLE_COMPONENT(ParticleSystem)

}  // namespace marble::engine
