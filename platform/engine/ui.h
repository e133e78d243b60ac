#pragma once
// The interface canvas and its interactive elements. UI objects live under a Canvas object; their
// positions and sizes are canvas units (the reference resolution), measured from the canvas centre.

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"
#include "platform/engine/renderer.h"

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

// The canvas an interface object lies on: its own or its nearest ancestor's; nullptr off canvas.
Canvas* CanvasOf(const GameObject& object);
// Whether the canvas point lies in a box of `size` centred on the object, scaled as the object is.
bool BoxContains(const GameObject& object, Vec2 size, Vec2 canvasPoint);

// Where an interface object stands in the drawing: by its renderer's sorting order, then the kept
// scene under the active one, then the hierarchy (later is drawn later). Greater is drawn on top,
// so a tap goes to the greatest element under the finger.
struct InterfaceDrawOrder {
  std::int32_t sortingOrder = 0;
  int scene = 0;
  std::vector<std::size_t> siblingPath;  // sibling positions from the scene root down
  auto operator<=>(const InterfaceDrawOrder&) const = default;
};
InterfaceDrawOrder InterfaceDrawOrderOf(const GameObject& object);

// A button call's argument as written: nothing, true or false, a whole number, a number or text.
// Kept as written, so that a call made in code with the wrong kind is refused, never converted.
class ButtonArg {
 public:
  ButtonArg() = default;
  ButtonArg(std::nullptr_t) {}
  ButtonArg(bool b) : value_(b) {}
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  ButtonArg(I whole) : value_(static_cast<std::int64_t>(whole)) {}
  template <std::floating_point F>
  ButtonArg(F number) : value_(static_cast<double>(number)) {}
  ButtonArg(const char* text) : value_(std::string(text)) {}
  ButtonArg(std::string text) : value_(std::move(text)) {}

  bool is_null() const { return std::holds_alternative<std::monostate>(value_); }
  // Whether the argument is what a method taking `kind` takes (a whole number must fit in 32 bits).
  bool Fits(ArgKind kind) const;
  // The argument for a method taking `kind`; only when it Fits.
  MethodArg For(ArgKind kind) const;
  // As data would write it (true, 3, 2.5, "text"), or "nothing", for messages.
  std::string Text() const;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string> value_;
};

// One persistent call of a button: a method by name on a component of the target object, with an
// optional argument of the kind that method takes.
// Read from {"target": id, "component": "Type", "method": "Name", "arg": true|3}; the data is
// refused when the type has no such method or the argument does not fit it. The component
// "GameObject" with "SetActive" shows or hides the target itself, so that data alone can open and
// close a panel.
struct ButtonCall {
  static constexpr const char* kObject = "GameObject";

  Ref<GameObject> target;
  std::string component;
  std::string method;
  ButtonArg arg;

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
  Canvas* canvas() const { return CanvasOf(gameObject()); }
  Vec2 CenterOnScreen() const;
  void Click();

 protected:
  void OnEnterWorld(Engine& engine) override;
};

// A picture on the canvas: a sprite in a box, tinted, and filled from the left by `fillAmount`
// (a progress bar is an image whose fill grows). An image marked `raycastTarget` stops the taps
// that land on it: nothing drawn beneath it, button or world object, takes them. Every panel's
// full-screen shade is one, so a panel holds the game behind it.
class Image : public Renderer {
 public:
  static void Reflect(Reflector<Image>& r);

  Vec2 size{100, 100};
  Color color;
  bool raycastTarget = false;

  bool Contains(Vec2 canvasPoint) const { return BoxContains(gameObject(), size, canvasPoint); }

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string sprite);
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float amount);  // kept within 0..1

 private:
  std::string sprite_;
  float fillAmount_ = 1;

 protected:
  void OnEnterWorld(Engine& engine) override;
};

}  // namespace marble::engine
