#include "platform/engine/renderer.h"

namespace marble::engine {

void SpriteRenderer::Reflect(Reflector<SpriteRenderer>& r) {
  r.field("sprite", &SpriteRenderer::sprite).field("color", &SpriteRenderer::color).field("sortingOrder", &SpriteRenderer::sortingOrder);
}

MARBLE_COMPONENT(SpriteRenderer)

}  // namespace marble::engine
