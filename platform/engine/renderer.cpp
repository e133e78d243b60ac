/*
 * Reads a colour from JSON and names the sprite renderer's fields for reflection, so that scene
 * data can fill them.
 */
#include "platform/engine/renderer.h"

#include "platform/engine/json.h"

namespace marble::engine {

void FieldCodec<Color>::Read(Color& v, const Json& j, LoadContext& ctx) {
  // Alpha starts at 1, so three numbers give an opaque colour: [0.5, 0, 0] becomes {0.5, 0, 0, 1}.
  float f[4] = {1, 1, 1, 1};
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail("expected [r, g, b] or [r, g, b, a], found " + j.dump());
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) ctx.Fail("expected a number in the colour, found " + j[i].dump());
    f[i] = j[i].get<float>();
  }
  v = {f[0], f[1], f[2], f[3]};
}

void SpriteRenderer::Reflect(Reflector<SpriteRenderer>& r) {
  r.field("sprite", &SpriteRenderer::sprite).field("color", &SpriteRenderer::color).field("sortingOrder", &SpriteRenderer::sortingOrder);
}

MARBLE_COMPONENT(SpriteRenderer)

}  // namespace marble::engine
