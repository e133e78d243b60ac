/*
 * Awake records the scene's own position, scale and box sizes, and Apply works out the element's
 * place on the current screen from that record. Because Apply starts from the record and not from
 * its last result, running it again does not pile up shifts or growth. Place does the arithmetic
 * for one axis; the two Read functions turn scene names into the enum values that choose its case.
 */
#include "platform/anchor.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "platform/engine/json.h"
#include "platform/rich_text.h"

namespace marble::engine {

namespace {

// Writes `v` only on a match. A value that is not a string matches nothing, so it ends in the same
// failure, which lists the names in table order.
template <class E, std::size_t N>
void ReadName(E& v, const Json& j, LoadContext& ctx, const std::array<std::pair<std::string_view, E>, N>& names) {
  std::string known;
  for (const auto& [name, value] : names) {
    if (j.is_string() && j.get<std::string>() == name) {
      v = value;
      return;
    }
    known += (known.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  }
  ctx.Fail("expected one of " + known + ", found " + j.dump());
}

// The search starts at the parent, so a Canvas on the object itself does not count; the nearest
// one above wins.
const Canvas* CanvasAbove(const GameObject& object) {
  for (const GameObject* o = object.parent(); o; o = o->parent())
    if (const auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

// Along one axis: where an element at `position` of the reference layout goes, and how much its
// box grows, when the canvas spans `shown` units instead of `reference`.
std::pair<float, float> Place(int side, bool stretch, float position, float reference, float shown) {
  // With a reference of 1080 and 1200 shown, half is 60: an element at -500 on side -1 moves to
  // -560, still 40 from its edge. Stretched, it stays put and its box grows by 120.
  const float half = (shown - reference) / 2;
  if (stretch) return {position, 2 * half};
  return {position + static_cast<float>(side) * half, 0};
}

}  // namespace

void FieldCodec<AnchorX>::Read(AnchorX& v, const Json& j, LoadContext& ctx) {
  static constexpr std::array<std::pair<std::string_view, AnchorX>, 4> names{
      {{"center", AnchorX::Center}, {"left", AnchorX::Left}, {"right", AnchorX::Right}, {"stretch", AnchorX::Stretch}}};
  ReadName(v, j, ctx, names);
}

void FieldCodec<AnchorY>::Read(AnchorY& v, const Json& j, LoadContext& ctx) {
  static constexpr std::array<std::pair<std::string_view, AnchorY>, 4> names{
      {{"middle", AnchorY::Middle}, {"top", AnchorY::Top}, {"bottom", AnchorY::Bottom}, {"stretch", AnchorY::Stretch}}};
  ReadName(v, j, ctx, names);
}

void Anchor::Reflect(Reflector<Anchor>& r) {
  r.field("horizontal", &Anchor::horizontal).field("vertical", &Anchor::vertical).field("fitWidth", &Anchor::fitWidth);
}

// Must run before the first Apply, which overwrites these same values on the transform and the
// components.
void Anchor::Awake() {
  position_ = transform().localPosition();
  scale_ = transform().localScale();
  if (const auto* label = GetComponent<RichTextLabel>()) labelSize_ = label->size;
  if (const auto* image = GetComponent<Image>()) imageSize_ = image->size;
  if (const auto* button = GetComponent<Button>()) buttonSize_ = button->size;
}

void Anchor::Apply() {
  const Canvas* canvas = CanvasAbove(gameObject());
  if (!canvas) return;
  const Engine& e = Engine::Current();
  const float ppu = canvas->PixelsPerUnit();
  if (ppu <= 0) return;
  // Screen pixels divided by pixels per unit give canvas units, the measure `position_` and
  // `referenceResolution` use.
  const Vec2 shown{static_cast<float>(e.screenWidth()) / ppu, static_cast<float>(e.screenHeight()) / ppu};
  const Vec2 reference = canvas->referenceResolution;
  const int sideX = horizontal == AnchorX::Left ? -1 : horizontal == AnchorX::Right ? 1 : 0;
  const int sideY = vertical == AnchorY::Bottom ? -1 : vertical == AnchorY::Top ? 1 : 0;
  const auto [x, growX] = Place(sideX, horizontal == AnchorX::Stretch, position_.x, reference.x, shown.x);
  const auto [y, growY] = Place(sideY, vertical == AnchorY::Stretch, position_.y, reference.y, shown.y);
  // The cap at 1 means a wide screen never enlarges the element: with fitWidth 1000, 900 units
  // shown give 0.9 and 1200 give 1.
  const float shrink = fitWidth > 0 ? std::min(1.0f, shown.x / fitWidth) : 1.0f;

  Transform& t = transform();
  t.SetLocalPosition({x, y, position_.z});
  t.SetLocalScale(scale_ * shrink);
  const Vec2 grow{growX, growY};
  // A narrower screen makes `grow` negative, so each side stops at 1: a width of 100 with -120
  // would otherwise turn negative.
  auto grown = [&](Vec2 size) { return Vec2{std::max(1.0f, size.x + grow.x), std::max(1.0f, size.y + grow.y)}; };
  if (auto* label = GetComponent<RichTextLabel>(); label && grow != Vec2{}) label->size = grown(labelSize_);
  if (auto* image = GetComponent<Image>(); image && grow != Vec2{}) image->size = grown(imageSize_);
  if (auto* button = GetComponent<Button>(); button && grow != Vec2{}) button->size = grown(buttonSize_);
}

MARBLE_COMPONENT(Anchor)

}  // namespace marble::engine
