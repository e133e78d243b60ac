#include "platform/engine/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

namespace marble::engine {

void Canvas::Reflect(Reflector<Canvas>& r) {
  r.field("referenceResolution", &Canvas::referenceResolution).field("scaleFactor", &Canvas::scaleFactor);
}

float Canvas::PixelsPerUnit() const {
  const float width = static_cast<float>(Engine::Current().screenWidth());
  return referenceResolution.x > 0 ? width / referenceResolution.x * scaleFactor : scaleFactor;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  const Engine& e = Engine::Current();
  const float ppu = PixelsPerUnit();
  return {(screen.x - e.screenWidth() / 2.0f) / ppu, (screen.y - e.screenHeight() / 2.0f) / ppu};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
  const Engine& e = Engine::Current();
  const float ppu = PixelsPerUnit();
  return {canvas.x * ppu + e.screenWidth() / 2.0f, canvas.y * ppu + e.screenHeight() / 2.0f};
}

namespace {

// Whether a call's argument is what the method takes.
bool ArgFits(ArgKind kind, const Json& arg) {
  switch (kind) {
    case ArgKind::None: return arg.is_null();
    case ArgKind::Bool: return arg.is_boolean();
    case ArgKind::Int: return arg.is_number_integer() && FitsInt32(arg);
    case ArgKind::Float: return arg.is_number();
    case ArgKind::String: return arg.is_string();
  }
  return false;
}

std::string ArgMismatch(const ButtonCall& call, ArgKind kind) {
  return call.component + "." + call.method + " takes " + std::string(ArgKindName(kind)) + ", but the " +
         (call.arg.is_null() ? std::string("call passes nothing") : "call passes " + call.arg.dump());
}

}  // namespace

void FieldCodec<ButtonCall>::Read(ButtonCall& v, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected {\"target\", \"component\", \"method\"}, found " + j.dump());
  for (const auto& [key, value] : j.items())
    if (key != "target" && key != "component" && key != "method" && key != "arg")
      ctx.Fail("unknown key \"" + key + "\" in a button call");
  if (!j.contains("target") || !j.contains("component") || !j.contains("method"))
    ctx.Fail("a button call needs \"target\", \"component\" and \"method\"");
  {
    LoadContext::FieldScope scope(ctx, "target");
    FieldCodec<Ref<GameObject>>::Read(v.target, j["target"], ctx);
  }
  v.arg = j.contains("arg") ? j["arg"] : Json();
  if (j["component"] == ButtonCall::kObject) {
    LoadContext::FieldScope scope(ctx, "method");
    FieldCodec<std::string>::Read(v.component, j["component"], ctx);
    FieldCodec<std::string>::Read(v.method, j["method"], ctx);
    if (v.method != "SetActive") ctx.Fail("the only call on a GameObject is SetActive, not '" + v.method + "'");
    if (!v.arg.is_boolean()) ctx.Fail("GameObject.SetActive takes true or false");
    return;
  }
  const TypeInfo* type = nullptr;
  {
    LoadContext::FieldScope scope(ctx, "component");
    FieldCodec<std::string>::Read(v.component, j["component"], ctx);
    type = TypeInfo::FindComponent(v.component);
    if (!type) ctx.Fail("unknown component type '" + v.component + "'");
    if (v.target && !v.target->GetComponentByTypeName(v.component))
      ctx.Fail("'" + v.target->name() + "' has no " + v.component + " component");
  }
  LoadContext::FieldScope scope(ctx, "method");
  FieldCodec<std::string>::Read(v.method, j["method"], ctx);
  const MethodInfo* method = type->FindMethod(v.method);
  if (!method) ctx.Fail(v.component + " has no method '" + v.method + "' that a button can call");
  if (!ArgFits(method->arg, v.arg)) ctx.Fail(ArgMismatch(v, method->arg));
}

void ButtonCall::Run() const {
  GameObject& object = *target;
  if (component == kObject) {
    if (method != "SetActive" || !arg.is_boolean())
      throw EngineError("WrongArgument: the only call on a GameObject is SetActive(true or false)");
    object.SetActive(arg.get<bool>());
    return;
  }
  Component* c = object.GetComponentByTypeName(component);
  if (!c) throw EngineError("MissingComponent: '" + object.Path() + "' has no " + component);
  const MethodInfo* m = c->type().FindMethod(method);
  if (!m) throw EngineError("MissingMethod: " + component + " has no method '" + method + "'");
  // Calls made in code skip the checks of the data; a wrong argument must not be converted quietly.
  if (!ArgFits(m->arg, arg)) throw EngineError("WrongArgument: " + ArgMismatch(*this, m->arg));
  MethodArg a;
  switch (m->arg) {
    case ArgKind::None: break;
    case ArgKind::Bool: a = arg.get<bool>(); break;
    case ArgKind::Int: a = arg.get<std::int32_t>(); break;
    case ArgKind::Float: a = arg.get<float>(); break;
    case ArgKind::String: a = arg.get<std::string>(); break;
  }
  m->call(c->type().Self(*c), a);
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
  const Vec3 center = space.InverseTransformPoint(object.transform().position());
  const Vec3 own = object.transform().lossyScale(), outer = space.lossyScale();
  const float halfW = std::fabs(size.x * (outer.x != 0 ? own.x / outer.x : 0)) / 2;
  const float halfH = std::fabs(size.y * (outer.y != 0 ? own.y / outer.y : 0)) / 2;
  return std::fabs(canvasPoint.x - center.x) <= halfW && std::fabs(canvasPoint.y - center.y) <= halfH;
}

bool Button::Contains(Vec2 canvasPoint) const { return BoxContains(gameObject(), size, canvasPoint); }

Vec2 Button::CenterOnScreen() const {
  const Canvas* c = canvas();
  if (!c) return {};
  const Vec3 center = c->transform().InverseTransformPoint(transform().position());
  return c->CanvasToScreen({center.x, center.y});
}

void Button::Click() {
  if (Trace::Enabled()) Trace::Emit("click", {{"path", gameObject().Path()}});
  Engine& engine = Engine::Current();
  // The calls as they stand when the click begins: a call may bind more calls to this button.
  const std::vector<ButtonCall> calls = onClick;
  for (const ButtonCall& call : calls) engine.Guard(*this, "onClick", [&] { call.Run(); });
}

void Button::OnEnterWorld(Engine& engine) { engine.buttons().push_back(this); }
void Button::OnLeaveWorld(Engine& engine) { std::erase(engine.buttons(), this); }

void Image::Reflect(Reflector<Image>& r) {
  r.field("sprite", &Image::sprite_)
      .field("size", &Image::size)
      .field("color", &Image::color)
      .field("fillAmount", &Image::fillAmount_)
      .field("raycastTarget", &Image::raycastTarget)
      .field("sortingOrder", &Image::sortingOrder);
}

void Image::SetSprite(std::string sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  if (Trace::Enabled()) Trace::Emit("sprite", {{"path", gameObject().Path()}, {"sprite", sprite_}});
}

void Image::set_fillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::OnEnterWorld(Engine& engine) { engine.images().push_back(this); }
void Image::OnLeaveWorld(Engine& engine) { std::erase(engine.images(), this); }

MARBLE_COMPONENT(Canvas)
MARBLE_COMPONENT(Button)
MARBLE_COMPONENT(Image)

}  // namespace marble::engine
