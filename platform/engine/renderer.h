#pragma once
// Things that are drawn. Drawing order is the sorting order, then depth (nearer first on top);
// the pointer picks colliders by the same order.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace marble::engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
};

template <>
struct FieldCodec<Color> : PlainCopy<Color> {
  static void Read(Color& v, const Json& j, LoadContext& ctx) {
    float f[4] = {1, 1, 1, 1};
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail("expected [r, g, b] or [r, g, b, a], found " + j.dump());
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) ctx.Fail("expected a number in the colour, found " + j[i].dump());
      f[i] = j[i].get<float>();
    }
    v = {f[0], f[1], f[2], f[3]};
  }
};

class Renderer : public Component {
 public:
  std::int32_t sortingOrder = 0;
};

// A picture on a scene object. The picture is a sprite asset name.
class SpriteRenderer : public Renderer {
 public:
  static void Reflect(Reflector<SpriteRenderer>& r);
  std::string sprite;
  Color color;
};

}  // namespace marble::engine
