/*
 * Flattens the open scenes' object trees into one ordered list of things to draw, placed in screen
 * pixels. DrawList::Build hands each scene root to a Collector, which walks down the tree carrying
 * a Space, the mapping from transforms to the screen, and swaps it for a new one below an enabled
 * canvas. Enabled renderers with something to show add an entry holding an item and its sorting
 * keys; a skeleton adds one per shown slot. Build sorts the entries once the walk is over, then
 * copies their items out.
 */
#include "platform/desktop/draw_list.h"

#include <algorithm>

#include "platform/skeleton.h"

namespace marble::desktop {

using namespace marble::engine;

namespace {

// Where an item's own space puts things on the screen: the camera's world or a canvas.
struct Space {
  const Camera* camera = nullptr;
  const Canvas* canvas = nullptr;
  float unitPixels = 1;
  float screenHeight = 0;

  Vec2 ToScreen(const Transform& t) const { return ToScreen(t.position()); }
  Vec2 ToScreen(Vec3 world) const {
    if (canvas) {
      // The point goes into the canvas's own units first. Both branches then flip y to count from
      // the top: on a screen 1080 high, 1000 becomes 80.
      const Vec3 local = canvas->transform().InverseTransformPoint(world);
      const Vec2 p = canvas->CanvasToScreen({local.x, local.y});
      return {p.x, screenHeight - p.y};
    }
    const Vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, screenHeight - p.y};
  }
  Vec2 Scale(const Transform& t) const {
    const Vec3 own = t.lossyScale();
    if (!canvas) return {own.x, own.y};
    const Vec3 outer = canvas->transform().lossyScale();
    // An item scaled 3 under a canvas scaled 2 counts as 1.5; a canvas axis of 0 gives 0 instead
    // of dividing by it.
    return {outer.x != 0 ? own.x / outer.x : 0, outer.y != 0 ? own.y / outer.y : 0};
  }
  float Angle(const Transform& t) const {
    return -(t.rotationZ() - (canvas ? canvas->transform().rotationZ() : 0.0f));
  }
};

using Entry = DrawList::Entry;

class Collector {
 public:
  Collector(Engine& engine, std::vector<Entry>& entries) : entries_(entries) {
    world_.camera = Camera::main();
    world_.screenHeight = static_cast<float>(engine.screenHeight());
    // An orthographic size is half the visible height in world units: size 5 on a screen 1080 high
    // gives 1080 / 10 = 108 pixels per unit. Otherwise the factor stays 1.
    if (world_.camera && world_.camera->orthographicSize > 0)
      world_.unitPixels = static_cast<float>(engine.screenHeight()) / (2 * world_.camera->orthographicSize);
  }

  void Walk(const GameObject& object, const Space* space) {
    if (!object.activeInHierarchy()) return;
    Space canvasSpace;
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled()) {
      canvasSpace.canvas = canvas;
      canvasSpace.unitPixels = canvas->PixelsPerUnit();
      canvasSpace.screenHeight = world_.screenHeight;
      // The children borrow canvasSpace by pointer, which works because it outlives the recursion
      // below. Under a disabled canvas they keep the outer space.
      space = &canvasSpace;
    }
    // Without a main camera the world's objects add nothing, but the walk still goes down to reach
    // canvases below them.
    if (space->canvas || space->camera)
      for (const auto& component : object.components()) Add(*component, object, *space);
    for (const auto& child : object.children()) Walk(*child, space);
  }

  const Space& world() const { return world_; }

 private:
  void Add(const Component& component, const GameObject& object, const Space& space) {
    const auto* renderer = dynamic_cast<const Renderer*>(&component);
    if (!renderer || !renderer->isActiveAndEnabled()) return;
    const Transform& t = object.transform();
    // The entry count so far serves as the place in the walk, so on equal keys a parent is drawn
    // before its children.
    Entry e{{}, space.canvas != nullptr, renderer->sortingOrder, 0, entries_.size()};
    if (!space.canvas) e.depth = t.position().z - space.camera->transform().position().z;
    DrawItem& item = e.item;
    item.object = &object;
    item.center = space.ToScreen(t);
    item.angle = space.Angle(t);
    item.unitPixels = space.unitPixels;
    const Vec2 scale = space.Scale(t);
    if (auto* image = dynamic_cast<const Image*>(renderer)) {
      item.sprite = &image->sprite();
      item.size = Vec2{image->size.x * scale.x, image->size.y * scale.y} * space.unitPixels;
      item.color = image->color;
      item.fill = image->fillAmount();
    } else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer)) {
      if (sprite->sprite.empty()) return;
      item.sprite = &sprite->sprite;
      item.size = scale * space.unitPixels;
      item.worldSized = true;
      item.color = sprite->color;
    } else if (auto* label = dynamic_cast<const RichTextLabel*>(renderer)) {
      if (label->text().empty()) return;
      item.kind = DrawItem::Kind::Text;
      item.label = label;
      item.size = Vec2{label->size.x * scale.x, label->size.y * scale.y} * space.unitPixels;
      // Text has a single factor for both axes, so the larger scale wins: 50 pixels per unit at
      // scale (1, 2) gives 100.
      item.unitPixels = space.unitPixels * std::max(scale.x, scale.y);
      item.color = label->color;
    } else if (auto* particles = dynamic_cast<const ParticleSystem*>(renderer)) {
      if (!particles->isPlaying()) return;
      item.kind = DrawItem::Kind::Particles;
      item.particles = particles;
    } else if (auto* skeleton = dynamic_cast<const SkeletonAnimation*>(renderer)) {
      AddSlots(*skeleton, t, space, scale, e);
      return;
    } else {
      return;
    }
    entries_.push_back(e);
  }

  // One sprite per slot that shows something, first slot at the back: the slots share the
  // skeleton's order and depth and follow each other in the walk.
  void AddSlots(const SkeletonAnimation& skeleton, const Transform& t, const Space& space, Vec2 scale, Entry e) {
    const Skeleton& pose = skeleton.skeleton();
    if (!pose.data()) return;
    const auto& attachments = pose.data()->attachments;
    // Kept aside because item.angle is overwritten for each slot; reading it back would add up the
    // rotations of the slots before.
    const float angle = e.item.angle;
    for (const Slot& slot : pose.slots()) {
      if (slot.attachment.empty()) continue;
      const auto found = attachments.find(slot.attachment);
      if (found == attachments.end()) continue;
      DrawItem& item = e.item;
      item.sprite = &found->second;  // lives as long as the skeleton's data
      item.center = space.ToScreen(t.TransformPoint({slot.position.x, slot.position.y, 0}));
      item.angle = angle - slot.rotation;  // the slot turns counter-clockwise, the screen angle clockwise
      item.size = Vec2{scale.x * slot.scale.x, scale.y * slot.scale.y} * space.unitPixels;
      item.worldSized = true;
      const Color tint = skeleton.color;
      item.color = {tint.r * slot.color.r, tint.g * slot.color.g, tint.b * slot.color.b, tint.a * slot.color.a};
      // Each slot needs its own place: with equal keys std::sort could put the slots in any order.
      e.hierarchy = entries_.size();
      entries_.push_back(e);
    }
  }

  std::vector<Entry>& entries_;
  Space world_;
};

}  // namespace

void DrawList::Build(Engine& engine) {
  entries_.clear();
  items_.clear();
  Collector collector(engine, entries_);
  // The kept scene is walked first, so on a tie its items lie behind the active scene's.
  for (Scene* scene : {&engine.keptScene(), engine.activeScene()})
    if (scene)
      for (const auto& root : scene->roots()) collector.Walk(*root, &collector.world());
  // A plain sort with the walk's order as the last key: a stable sort would allocate every frame.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    // The canvas flag outranks the sorting order: a world sprite at order 100 still comes before
    // an image at order 0.
    if (a.onCanvas != b.onCanvas) return !a.onCanvas;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;  // farther first
    return a.hierarchy < b.hierarchy;
  });
  for (const Entry& e : entries_) items_.push_back(e.item);
}

}  // namespace marble::desktop
