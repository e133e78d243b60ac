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
  static void Read(Color& v, const Json& j, LoadContext& ctx);  // [r, g, b] or [r, g, b, a]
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
