// Pointer input and 2D contacts.
#include <algorithm>
#include <utility>

#include "platform/engine/camera.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/renderer.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui.h"

namespace marble::engine {

void Engine::PointerDown(Vec2 screen) { pointerEvents_.push_back({PointerEvent::Kind::Down, screen}); }
void Engine::PointerMove(Vec2 screen) { pointerEvents_.push_back({PointerEvent::Kind::Move, screen}); }
void Engine::PointerUp(Vec2 screen) { pointerEvents_.push_back({PointerEvent::Kind::Up, screen}); }

namespace {

template <class Step>
void SendToObject(Engine& engine, GameObject& object, std::string_view name, Step step) {
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    if (c->isActiveAndEnabled()) engine.Guard(*c, name, [&] { step(*c); });
  }
}

}  // namespace

void Engine::DispatchInput() {
  backThisFrame_ = std::exchange(backQueued_, false);
  bool pressedThisFrame = false;
  for (std::size_t i = 0; i < pointerEvents_.size(); ++i) {
    const PointerEvent event = pointerEvents_[i];
    pointer_ = event.screen;
    switch (event.kind) {
      case PointerEvent::Kind::Move: break;
      case PointerEvent::Kind::Down: {
        if (pointerHeld_) break;  // one finger at a time
        pointerHeld_ = true;
        pressedThisFrame = true;
        pressedButton_ = {};
        pressedObject_ = {};
        const InterfaceHit hit = PickInterfaceAt(event.screen);
        if (hit.button) {
          pressedButton_ = hit.button->id();  // a press on the interface goes to the interface only
        } else if (hit.blocked) {
          // A shade or a card took it: neither the buttons nor the world beneath hear of it.
        } else if (GameObject* object = PickObjectAt(event.screen)) {
          pressedObject_ = object->id();
          SendToObject(*this, *object, "OnMouseDown", [](Component& c) { c.OnMouseDown(); });
        }
        break;
      }
      case PointerEvent::Kind::Up: {
        if (!pointerHeld_) break;
        pointerHeld_ = false;
        if (auto* button = static_cast<Button*>(ObjectRegistry::Resolve(pressedButton_))) {
          if (button->interactable && PickInterfaceAt(event.screen).button == button) button->Click();
        }
        if (auto* object = static_cast<GameObject*>(ObjectRegistry::Resolve(pressedObject_))) {
          if (object->activeInHierarchy())
            SendToObject(*this, *object, "OnMouseUp", [](Component& c) { c.OnMouseUp(); });
        }
        pressedButton_ = {};
        pressedObject_ = {};
        break;
      }
    }
  }
  pointerEvents_.clear();
  if (pointerHeld_ && !pressedThisFrame) {
    // The drag step goes to the pressed object every held frame, moved or not.
    if (auto* object = static_cast<GameObject*>(ObjectRegistry::Resolve(pressedObject_)))
      if (object->activeInHierarchy())
        SendToObject(*this, *object, "OnMouseDrag", [](Component& c) { c.OnMouseDrag(); });
  }
}

GameObject* Engine::PickObjectAt(Vec2 screen) const {
  const Camera* camera = Camera::main();
  if (!camera) return nullptr;
  const Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  GameObject* best = nullptr;
  int bestOrder = 0;
  float bestDepth = 0;
  for (Collider2D* collider : colliders_) {
    if (!collider->isActiveAndEnabled() || !collider->OverlapPoint(world.xy())) continue;
    GameObject& object = collider->gameObject();
    const Renderer* renderer = object.GetComponent<Renderer>();
    const int order = renderer ? renderer->sortingOrder : 0;
    const float depth = object.transform().position().z;
    if (!best || order > bestOrder || (order == bestOrder && depth < bestDepth)) {
      best = &object;
      bestOrder = order;
      bestDepth = depth;
    }
  }
  return best;
}

Engine::InterfaceHit Engine::PickInterfaceAt(Vec2 screen) const {
  // The element drawn on top takes the tap. The order elements came into the world says nothing
  // of that: a panel shown late may sit early in the hierarchy.
  const GameObject* top = nullptr;
  Button* topButton = nullptr;
  InterfaceDrawOrder topOrder;
  auto consider = [&](const GameObject& object, Button* button) {
    InterfaceDrawOrder order = InterfaceDrawOrderOf(object);
    // On one object the button wins over its own picture.
    const bool above = !top || topOrder < order || (button && &object == top && !topButton);
    if (!above) return;
    top = &object;
    topButton = button;
    topOrder = std::move(order);
  };
  for (Button* button : buttons_) {
    // A button that is not interactable still covers what lies beneath it; it only does not click.
    if (!button->isActiveAndEnabled()) continue;
    const Canvas* canvas = button->canvas();
    if (canvas && button->Contains(canvas->ScreenToCanvas(screen))) consider(button->gameObject(), button);
  }
  for (Image* image : images_) {
    if (!image->raycastTarget || !image->isActiveAndEnabled()) continue;
    const Canvas* canvas = CanvasOf(image->gameObject());
    if (canvas && image->Contains(canvas->ScreenToCanvas(screen))) consider(image->gameObject(), nullptr);
  }
  return {topButton, top != nullptr && topButton == nullptr};
}

namespace {

// The body a shape belongs to: the nearest Rigidbody2D on its object or above it.
const Rigidbody2D* BodyOf(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (const auto* body = o->GetComponent<Rigidbody2D>()) return body;
  return nullptr;
}

bool IdLess(ObjectId a, ObjectId b) { return a.index != b.index ? a.index < b.index : a.generation < b.generation; }
bool PairLess(const std::pair<ObjectId, ObjectId>& a, const std::pair<ObjectId, ObjectId>& b) {
  if (!(a.first == b.first)) return IdLess(a.first, b.first);
  return IdLess(a.second, b.second);
}

}  // namespace

void Engine::DetectContacts() {
  // Bodies and world shapes once per shape, not once per pair.
  ++fixedStep_;
  contactScratch_.clear();
  for (Collider2D* c : colliders_) {
    if (!c->isActiveAndEnabled()) continue;
    const Collider2D::Shape shape = c->WorldShape();
    // A shape that was not in the last step (just shown, enabled or created) has no way behind it.
    const bool wasThere = c->lastStep != 0 && c->lastStep + 1 == fixedStep_;
    const Collider2D::Shape before = wasThere ? c->lastShape : shape;
    contactScratch_.push_back({c, BodyOf(c->gameObject()), shape, before, Collider2D::SweptBox(before, shape)});
    c->lastShape = shape;
    c->lastStep = fixedStep_;
  }
  // Only shapes whose ways' boxes overlap can touch; the broad phase finds those pairs without
  // setting every shape against every other. The pairs are sorted after, so the order the broad
  // phase finds them in does not matter.
  contactBoxes_.clear();
  for (const ContactCandidate& c : contactScratch_) contactBoxes_.push_back(c.way);
  broadPhase_.FindPairs(contactBoxes_, contactPairs_);
  touchingNext_.clear();
  for (const BoxPair pair : contactPairs_) {
    const ContactCandidate& a = contactScratch_[pair.first];
    const ContactCandidate& b = contactScratch_[pair.second];
    if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
    // Shapes without a body never meet; the shapes of one body never meet each other.
    if (a.body == b.body) continue;
    if (!Collider2D::SweptShapesTouch(a.before, a.shape, b.before, b.shape)) continue;
    ObjectId x = a.collider->id(), y = b.collider->id();
    if (IdLess(y, x)) std::swap(x, y);
    touchingNext_.emplace_back(x, y);
  }
  std::sort(touchingNext_.begin(), touchingNext_.end(), PairLess);
  for (const auto& pair : touchingNext_) {
    if (std::binary_search(touching_.begin(), touching_.end(), pair, PairLess)) continue;
    auto* a = static_cast<Collider2D*>(ObjectRegistry::Resolve(pair.first));
    auto* b = static_cast<Collider2D*>(ObjectRegistry::Resolve(pair.second));
    if (!a || !b) continue;
    const bool trigger = a->isTrigger || b->isTrigger;
    auto notify = [&](Collider2D& self, Collider2D& other) {
      if (!ObjectRegistry::Resolve(other.id()) || !ObjectRegistry::Resolve(self.id())) return;
      if (trigger)
        SendToObject(*this, self.gameObject(), "OnTriggerEnter2D", [&](Component& c) { c.OnTriggerEnter2D(other); });
      else
        SendToObject(*this, self.gameObject(), "OnCollisionEnter2D", [&](Component& c) { c.OnCollisionEnter2D(other); });
    };
    notify(*a, *b);
    notify(*b, *a);
  }
  touching_.swap(touchingNext_);
}

}  // namespace marble::engine
