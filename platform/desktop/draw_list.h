#pragma once
// What a frame shows, in drawing order: every visible sprite, image, skeleton slot, text label and
// particle effect of the open scenes, placed in screen pixels (y down, from the top-left corner of
// the game screen). The world comes first, through the main camera, ordered by sorting order,
// then depth (farther first), then hierarchy; the interface canvas comes on top, ordered by
// sorting order, then hierarchy. No SDL here: the scene painter draws the list.

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/rich_text.h"

namespace marble::desktop {

struct DrawItem {
  enum class Kind { Sprite, Text, Particles };
  Kind kind = Kind::Sprite;
  const std::string* sprite = nullptr;  // Sprite: the sprite's name; empty for a plain box
  const engine::RichTextLabel* label = nullptr;
  const engine::ParticleSystem* particles = nullptr;
  const engine::GameObject* object = nullptr;
  engine::Vec2 center;   // pixels, y down
  engine::Vec2 size;     // pixels; for a world sprite, pixels per world unit of its own size
  bool worldSized = false;  // the size still has to be multiplied by the sprite's world size
  float angle = 0;          // degrees, clockwise on screen
  float unitPixels = 1;     // pixels per unit of the item's space (font sizes, particles)
  engine::Color color;
  float fill = 1;  // the part shown from the left
};

class DrawList {
 public:
  // Collects the items of the engine's open scenes for its current screen; the storage of the
  // last frame is reused.
  void Build(engine::Engine& engine);
  const std::vector<DrawItem>& items() const { return items_; }

  // An item with what orders it.
  struct Entry {
    DrawItem item;
    bool onCanvas;
    std::int32_t sortingOrder;
    float depth;            // from the camera; 0 on the canvas
    std::size_t hierarchy;  // the place in a walk of the scenes, for ties
  };

 private:
  std::vector<Entry> entries_;
  std::vector<DrawItem> items_;
};

}  // namespace marble::desktop
