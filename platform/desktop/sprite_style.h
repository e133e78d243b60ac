#pragma once
// How a sprite looks, as data: data/sprites/<name>.json is a SpriteStyle record of layers painted
// bottom to top into the sprite's box. A layer is a flat shape (rounded rectangle, circle, star,
// ring, polygon) with fill, outline and soft shadow, a glyph run of the colour emoji font, or a
// PNG picture. Lengths are fractions of the box, so one sprite serves every size it is drawn at;
// a sprite drawn in the world (or as a skeleton attachment) is `worldSize` units large.
//
//   {"asset": "SpriteStyle", "fields": {"layers": [
//     {"shape": "roundedRect", "fill": [0.3, 0.8, 0.4], "cornerRadius": 0.3,
//      "shadowColor": [0, 0, 0, 0.25], "shadowOffset": [0, -0.05], "shadowBlur": 0.06},
//     {"emoji": "💡", "size": [0.7, 0.7]}]}}

#include <string>
#include <vector>

#include "platform/engine.h"

namespace marble::desktop {

struct SpriteLayer {
  static void Reflect(engine::Reflector<SpriteLayer>& r);

  // What is painted: one of kShapes, or "none" for a layer that only shows its emoji or image.
  std::string shape = "none";
  engine::Vec2 center{0, 0};  // from the box centre, y up, in fractions of the box
  engine::Vec2 size{1, 1};    // fractions of the box
  float rotation = 0;         // degrees, counter-clockwise

  engine::Color fill{1, 1, 1, 1};
  engine::Color fillBottom{0, 0, 0, -1};  // when given, the fill fades to it toward the bottom
  engine::Color outline{0, 0, 0, 0};
  float outlineWidth = 0;  // fraction of the box's smaller side
  float cornerRadius = 0;  // roundedRect: fraction of the layer's smaller side
  engine::Color shadowColor{0, 0, 0, 0};
  engine::Vec2 shadowOffset{0, -0.04f};  // fractions of the box
  float shadowBlur = 0.04f;              // fraction of the box's smaller side

  std::int32_t spikes = 5;    // star
  float innerRadius = 0.45f;  // star: inner radius over outer; ring: thickness over radius
  float sweep = 360;          // ring: degrees drawn, starting at the top and going clockwise
  bool fadeTail = false;      // ring: the arc fades out toward its start
  std::vector<engine::Vec2> points;  // polygon corners, fractions of the layer box from its centre

  std::string emoji;  // glyphs of the colour emoji font, fitted into the layer box
  std::string image;  // a PNG under the game data ("sprites/cat.png"), fitted into the layer box

  static const std::vector<std::string>& Shapes();
};

struct SpriteStyle {
  static void Reflect(engine::Reflector<SpriteStyle>& r);

  std::vector<SpriteLayer> layers;
  engine::Vec2 worldSize{1, 1};  // world units, for sprites drawn in the world
  float pulse = 0;               // scale swings by this fraction
  engine::Vec2 bob{0, 0};        // offset swings by this much of the size, y up
  float period = 1;              // seconds per swing

  // Throws DataError naming `file` and the layer when a value cannot be painted.
  void Check(const std::string& file) const;
};

}  // namespace marble::desktop
