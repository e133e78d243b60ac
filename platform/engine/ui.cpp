/*
 * Converts between screen pixels and canvas units, tests whether a point lies in an element's box,
 * ranks elements by drawing order, and checks and runs the calls bound to a button. A button call
 * is checked when it is read from data and again when a click runs it, because code can build one
 * without the reader. Buttons and images add themselves to the engine's lists on entering the
 * world.
 */
#include "platform/engine/ui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/json.h"
#include "platform/engine/runtime.h"

namespace marble::engine {

void Canvas::Reflect(Reflector<Canvas>& r) {
  r.field("referenceResolution", &Canvas::referenceResolution).field("scaleFactor", &Canvas::scaleFactor);
}

float Canvas::PixelsPerUnit() const {
  const float width = static_cast<float>(Engine::Current().screenWidth());
  // On a screen 540 pixels wide, a reference width of 1080 and a scaleFactor of 1 give 0.5 pixels
  // per unit. A reference width of zero or less leaves just scaleFactor, which avoids the
  // division. The reference height plays no part.
  return referenceResolution.x > 0 ? width / referenceResolution.x * scaleFactor : scaleFactor;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  const Engine& e = Engine::Current();
  const float ppu = PixelsPerUnit();
  // The canvas origin is the screen's centre, so half the screen is taken off before scaling: on a
  // screen 1080 pixels wide, x = 540 becomes 0. CanvasToScreen undoes the two steps in reverse
  // order.
  return {(screen.x - e.screenWidth() / 2.0f) / ppu, (screen.y - e.screenHeight() / 2.0f) / ppu};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
  const Engine& e = Engine::Current();
  const float ppu = PixelsPerUnit();
  return {canvas.x * ppu + e.screenWidth() / 2.0f, canvas.y * ppu + e.screenHeight() / 2.0f};
}

bool ButtonArg::Fits(ArgKind kind) const {
  switch (kind) {
    case ArgKind::None: return is_null();
    case ArgKind::Bool: return std::holds_alternative<bool>(value_);
    case ArgKind::Int: {
      const auto* whole = std::get_if<std::int64_t>(&value_);
      // Whole numbers are held in 64 bits. Refusing those outside the 32-bit range here is what
      // lets For narrow the value without changing it.
      return whole && *whole >= std::numeric_limits<std::int32_t>::min() &&
             *whole <= std::numeric_limits<std::int32_t>::max();
    }
    // A whole number is accepted for a float, so data may write 3 for 3.0. The reverse is refused:
    // 2.0 is held as a double and does not fit Int.
    case ArgKind::Float: return std::holds_alternative<std::int64_t>(value_) || std::holds_alternative<double>(value_);
    case ArgKind::String: return std::holds_alternative<std::string>(value_);
  }
  return false;
}

// Callers check Fits first: std::get throws when the variant holds another type, and the cast to
// 32 bits has no range check of its own.
MethodArg ButtonArg::For(ArgKind kind) const {
  switch (kind) {
    case ArgKind::None: return {};
    case ArgKind::Bool: return std::get<bool>(value_);
    case ArgKind::Int: return static_cast<std::int32_t>(std::get<std::int64_t>(value_));
    case ArgKind::Float:
      if (const auto* whole = std::get_if<std::int64_t>(&value_)) return static_cast<float>(*whole);
      return static_cast<float>(std::get<double>(value_));
    case ArgKind::String: return std::get<std::string>(value_);
  }
  return {};
}

// Values are written as JSON writes them, so that a message shows the value as the data had it.
std::string ButtonArg::Text() const {
  return std::visit(
      [](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
          return std::string("nothing");
        else
          return Json(v).dump();
      },
      value_);
}

namespace {

// The argument as written in data; lists and objects are no argument a method takes.
ButtonArg ReadButtonArg(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return {};
  if (j.is_boolean()) return j.get<bool>();
  // An unsigned value above the signed 64-bit maximum would turn negative if stored as int64, so
  // it goes on to the double case: 9223372036854775808 then fits Float but not Int.
  if (j.is_number_integer() && (!j.is_number_unsigned() || j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
    return j.get<std::int64_t>();
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) return j.get<std::string>();
  ctx.Fail("a button call's \"arg\" is true or false, a number or text, not " + j.dump());
}

std::string ArgMismatch(const ButtonCall& call, ArgKind kind) {
  return call.component + "." + call.method + " takes " + std::string(ArgKindName(kind)) + ", but the call passes " +
         call.arg.Text();
}

}  // namespace

void FieldCodec<ButtonCall>::Read(ButtonCall& v, const Json& j, LoadContext& ctx) {
  // The checks rely on Fail not returning: the lookups further down take the required keys as
  // present and the type as found.
  if (!j.is_object()) ctx.Fail("expected {\"target\", \"component\", \"method\"}, found " + j.dump());
  for (const auto& [key, value] : j.items())
    if (key != "target" && key != "component" && key != "method" && key != "arg")
      ctx.Fail("unknown key \"" + key + "\" in a button call");
  if (!j.contains("target") || !j.contains("component") || !j.contains("method"))
    ctx.Fail("a button call needs \"target\", \"component\" and \"method\"");
  {
    // Target and argument are read before the component because the later checks use them: whether
    // the target has that component, and whether the argument fits the method.
    LoadContext::FieldScope scope(ctx, "target");
    FieldCodec<Ref<GameObject>>::Read(v.target, j["target"], ctx);
  }
  {
    LoadContext::FieldScope scope(ctx, "arg");
    // A missing "arg" and a null one both give the empty argument, which fits only methods that
    // take none.
    v.arg = j.contains("arg") ? ReadButtonArg(j["arg"], ctx) : ButtonArg();
  }
  if (j["component"] == ButtonCall::kObject) {
    LoadContext::FieldScope scope(ctx, "method");
    FieldCodec<std::string>::Read(v.component, j["component"], ctx);
    FieldCodec<std::string>::Read(v.method, j["method"], ctx);
    if (v.method != "SetActive") ctx.Fail("the only call on a GameObject is SetActive, not '" + v.method + "'");
    if (!v.arg.Fits(ArgKind::Bool)) ctx.Fail("GameObject.SetActive takes true or false");
    return;
  }
  const TypeInfo* type = nullptr;
  {
    LoadContext::FieldScope scope(ctx, "component");
    FieldCodec<std::string>::Read(v.component, j["component"], ctx);
    type = TypeInfo::FindComponent(v.component);
    if (!type) ctx.Fail("unknown component type '" + v.component + "'");
    // An empty target passes, as there is no object to search; the method and argument are still
    // checked against the named type.
    if (v.target && !v.target->GetComponentByTypeName(v.component))
      ctx.Fail("'" + v.target->name() + "' has no " + v.component + " component");
  }
  LoadContext::FieldScope scope(ctx, "method");
  FieldCodec<std::string>::Read(v.method, j["method"], ctx);
  const MethodInfo* method = type->FindMethod(v.method);
  if (!method) ctx.Fail(v.component + " has no method '" + v.method + "' that a button can call");
  if (!v.arg.Fits(method->arg)) ctx.Fail(ArgMismatch(v, method->arg));
}

// Component and method are looked up by name on each run, so no pointer is kept between clicks and
// a component that is gone raises an error.
void ButtonCall::Run() const {
  GameObject& object = *target;
  if (component == kObject) {
    if (method != "SetActive" || !arg.Fits(ArgKind::Bool))
      throw EngineError("WrongArgument: the only call on a GameObject is SetActive(true or false)");
    object.SetActive(std::get<bool>(arg.For(ArgKind::Bool)));
    return;
  }
  Component* c = object.GetComponentByTypeName(component);
  if (!c) throw EngineError("MissingComponent: '" + object.Path() + "' has no " + component);
  const MethodInfo* m = c->type().FindMethod(method);
  if (!m) throw EngineError("MissingMethod: " + component + " has no method '" + method + "'");
  // Calls made in code skip the checks of the data; a wrong argument must not be converted quietly.
  if (!arg.Fits(m->arg)) throw EngineError("WrongArgument: " + ArgMismatch(*this, m->arg));
  m->call(c->type().Self(*c), arg.For(m->arg));
}

void Button::Reflect(Reflector<Button>& r) {
  r.field("size", &Button::size).field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

Canvas* CanvasOf(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

bool BoxContains(const GameObject& object, Vec2 size, Vec2 canvasPoint) {
  const Canvas* c = CanvasOf(object);
  if (!c) return false;
  const Transform& space = c->transform();
  // The comparison is made in the canvas's local space, the one canvasPoint is given in.
  const Vec3 center = space.InverseTransformPoint(object.transform().position());
  const Vec3 own = object.transform().lossyScale(), outer = space.lossyScale();
  // Dividing the world scales leaves the object's scale relative to its canvas: a 200-wide box at
  // scale 1 on a canvas at scale 0.5 has a half width of 200. A zero canvas scale gives a zero
  // size instead of a division by zero, and fabs keeps a mirrored object's size positive.
  const float halfW = std::fabs(size.x * (outer.x != 0 ? own.x / outer.x : 0)) / 2;
  const float halfH = std::fabs(size.y * (outer.y != 0 ? own.y / outer.y : 0)) / 2;
  // Points on the edge count as inside. The object's rotation is not applied, so the box stays
  // parallel to the canvas axes.
  return std::fabs(canvasPoint.x - center.x) <= halfW && std::fabs(canvasPoint.y - center.y) <= halfH;
}

InterfaceDrawOrder InterfaceDrawOrderOf(const GameObject& object) {
  InterfaceDrawOrder order;
  // An object without a Renderer keeps sorting order 0.
  if (const auto* renderer = object.GetComponent<Renderer>()) order.sortingOrder = renderer->sortingOrder;
  order.scene = object.scene() == &Engine::Current().keptScene() ? 0 : 1;
  // The climb collects positions from the object up to its root, hence the reverse afterwards.
  // Paths compare element by element from the root: {2} comes before {2, 0}, so a child is drawn
  // over its parent, and {2, 5} lies under {3}. The root's position is taken from its scene, so
  // the object must be in one.
  for (const GameObject* o = &object; o; o = o->parent()) {
    const auto& siblings = o->parent() ? o->parent()->children() : o->scene()->roots();
    const auto it = std::find_if(siblings.begin(), siblings.end(), [o](auto& s) { return s.get() == o; });
    order.siblingPath.push_back(static_cast<std::size_t>(it - siblings.begin()));
  }
  std::reverse(order.siblingPath.begin(), order.siblingPath.end());
  return order;
}

bool Button::Contains(Vec2 canvasPoint) const { return BoxContains(gameObject(), size, canvasPoint); }

Vec2 Button::CenterOnScreen() const {
  const Canvas* c = canvas();
  if (!c) return {};
  // Going through canvas space removes the canvas's own position and scale, leaving the offset
  // from its centre that CanvasToScreen expects.
  const Vec3 center = c->transform().InverseTransformPoint(transform().position());
  return c->CanvasToScreen({center.x, center.y});
}

// Runs the calls whatever interactable says; a caller that honours the flag must test it first.
void Button::Click() {
  if (Trace::Enabled()) Trace::Emit("click", {{"path", gameObject().Path()}});
  Engine& engine = Engine::Current();
  // The calls as they stand when the click begins: a call may bind more calls to this button.
  const std::vector<ButtonCall> calls = onClick;
  for (const ButtonCall& call : calls) engine.Guard(*this, "onClick", [&] { call.Run(); });
}

void Button::OnEnterWorld(Engine& engine) { engine.buttons().push_back(this); }

void Image::Reflect(Reflector<Image>& r) {
  // This binds the member itself, so a value read from data does not pass through SetSprite and
  // emits no "sprite" event.
  r.field("sprite", &Image::sprite_)
      .field("size", &Image::size)
      .field("color", &Image::color)
      .field("fillAmount", &Image::fillAmount_)
      .field("raycastTarget", &Image::raycastTarget)
      .field("sortingOrder", &Image::sortingOrder);
}

void Image::SetSprite(std::string sprite) {
  // Setting the same sprite again emits nothing, so the trace shows only real changes.
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  if (Trace::Enabled()) Trace::Emit("sprite", {{"path", gameObject().Path()}, {"sprite", sprite_}});
}

// 1.4 is stored as 1 and -0.2 as 0.
void Image::set_fillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::OnEnterWorld(Engine& engine) { engine.images().push_back(this); }

MARBLE_COMPONENT(Canvas)
MARBLE_COMPONENT(Button)
MARBLE_COMPONENT(Image)

}  // namespace marble::engine
