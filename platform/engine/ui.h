#pragma once
// The interface canvas and its interactive elements. UI objects live under a Canvas object; their
// positions and sizes are canvas units (the reference resolution), measured from the canvas centre.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

namespace marble::engine {

class Canvas : public Component {
 public:
  static void Reflect(Reflector<Canvas>& r);
  Vec2 referenceResolution{1080, 1920};
  float scaleFactor = 1;

  // Screen pixels per canvas unit: the reference width fills the screen width, times scaleFactor.
  float PixelsPerUnit() const;
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;
};

// One persistent call of a button: a method by name on a component of the target object, with an
// optional bool or whole-number argument.
// Read from {"target": id, "component": "Type", "method": "Name", "arg": true|3}; the data is
// refused when the type has no such method or the argument does not fit it.
struct ButtonCall {
  Ref<GameObject> target;
  std::string component;
  std::string method;
  Json arg;  // null, a bool or a whole number

  // Runs the call; raises the engine error when the target or its method is missing.
  void Run() const;
};

template <>
struct FieldCodec<ButtonCall> {
  static void Read(ButtonCall& v, const Json& j, LoadContext& ctx);
  static void Copy(ButtonCall& to, const ButtonCall& from, const CloneMap& map) {
    to = from;
    FieldCodec<Ref<GameObject>>::Copy(to.target, from.target, map);
  }
};

class Button : public Component {
 public:
  static void Reflect(Reflector<Button>& r);
  Vec2 size{200, 100};
  bool interactable = true;
  std::vector<ButtonCall> onClick;

  // Whether the canvas point lies on this button (its object's position is its centre).
  bool Contains(Vec2 canvasPoint) const;
  Canvas* canvas() const;
  Vec2 CenterOnScreen() const;
  void Click();

 protected:
  void OnEnterWorld(Engine& engine) override;
  void OnLeaveWorld(Engine& engine) override;
};

}  // namespace marble::engine
