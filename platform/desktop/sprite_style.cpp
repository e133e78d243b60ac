/*
 * Ties the fields of a sprite record to their names in the data and refuses values that cannot be
 * painted. Reflect gives the names for reading; Check runs on a filled record and throws at the
 * first problem, looking at the sprite's own values before its layers, bottom one first.
 */
#include "platform/desktop/sprite_style.h"

#include <algorithm>

namespace marble::desktop {

using engine::DataError;

// These strings are the keys used in the data files, so renaming one breaks the sprites that use
// it.
void SpriteLayer::Reflect(engine::Reflector<SpriteLayer>& r) {
  r.field("shape", &SpriteLayer::shape)
      .field("center", &SpriteLayer::center)
      .field("size", &SpriteLayer::size)
      .field("rotation", &SpriteLayer::rotation)
      .field("fill", &SpriteLayer::fill)
      .field("fillBottom", &SpriteLayer::fillBottom)
      .field("outline", &SpriteLayer::outline)
      .field("outlineWidth", &SpriteLayer::outlineWidth)
      .field("cornerRadius", &SpriteLayer::cornerRadius)
      .field("shadowColor", &SpriteLayer::shadowColor)
      .field("shadowOffset", &SpriteLayer::shadowOffset)
      .field("shadowBlur", &SpriteLayer::shadowBlur)
      .field("spikes", &SpriteLayer::spikes)
      .field("innerRadius", &SpriteLayer::innerRadius)
      .field("sweep", &SpriteLayer::sweep)
      .field("fadeTail", &SpriteLayer::fadeTail)
      .field("points", &SpriteLayer::points)
      .field("emoji", &SpriteLayer::emoji)
      .field("image", &SpriteLayer::image);
}

// Check accepts exactly these names and lists them in this order in its error, so a new shape must
// be added here.
const std::vector<std::string>& SpriteLayer::Shapes() {
  static const std::vector<std::string> shapes = {"none", "roundedRect", "circle", "star", "ring", "polygon"};
  return shapes;
}

void SpriteStyle::Reflect(engine::Reflector<SpriteStyle>& r) {
  r.field("layers", &SpriteStyle::layers)
      .field("worldSize", &SpriteStyle::worldSize)
      .field("pulse", &SpriteStyle::pulse)
      .field("bob", &SpriteStyle::bob)
      .field("period", &SpriteStyle::period);
}

void SpriteStyle::Check(const std::string& file) const {
  if (layers.empty()) throw DataError(file + ": a sprite needs at least one layer");
  if (period <= 0) throw DataError(file + ": \"period\" must be above 0, not " + std::to_string(period));
  if (worldSize.x <= 0 || worldSize.y <= 0) throw DataError(file + ": \"worldSize\" must be above 0 in both directions");
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const SpriteLayer& layer = layers[i];
    // Layers count from 0: a fault in the second one is reported under "layers[1]".
    const std::string where = file + ": layers[" + std::to_string(i) + "]: ";
    const auto& shapes = SpriteLayer::Shapes();
    if (std::find(shapes.begin(), shapes.end(), layer.shape) == shapes.end()) {
      std::string known;
      for (const std::string& s : shapes) known += (known.empty() ? "" : ", ") + s;
      throw DataError(where + "the shape '" + layer.shape + "' is not one of " + known);
    }
    if (layer.size.x <= 0 || layer.size.y <= 0) throw DataError(where + "\"size\" must be above 0 in both directions");
    // Spikes matter to stars alone, so a circle with 0 spikes passes; likewise the points are
    // counted just for polygons.
    if (layer.shape == "star" && (layer.spikes < 3 || layer.spikes > 64))
      throw DataError(where + "a star has 3 to 64 spikes, not " + std::to_string(layer.spikes));
    if (layer.shape == "polygon" && layer.points.size() < 3)
      throw DataError(where + "a polygon needs at least 3 points");
    // "none" is the default shape, so a layer that names no shape, emoji or image ends here.
    if (layer.shape == "none" && layer.emoji.empty() && layer.image.empty())
      throw DataError(where + "the layer paints nothing: give it a shape, an emoji or an image");
    // Two dots in a row are refused anywhere in the name: "cat..png" fails just as "../cat.png"
    // does.
    if (layer.image.find("..") != std::string::npos)
      throw DataError(where + "the image '" + layer.image + "' must lie inside the game data");
  }
}

}  // namespace marble::desktop
