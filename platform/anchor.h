#pragma once
// Keeps an interface element to the edge or corner of the screen it belongs to. Scenes are laid out
// on the canvas's reference screen (1080 × 1920); a screen of another shape shows a canvas wider or
// narrower than that, and an anchored element keeps its distance from its own edges instead of
// from the centre: the gear stays in the top-left corner, the hint button in the top-right one.
// A stretched element keeps its distance from both edges, so its box (label, image, button) grows
// or shrinks with the screen; `fitWidth` shrinks an element as a whole on a screen narrower than
// that many canvas units, so a panel stays whole on a tall phone. The element's parent is expected
// to span the canvas (the canvas itself, or a panel at its centre).

#include <cstdint>

#include "platform/engine.h"

namespace marble::engine {

enum class AnchorX : std::int32_t { Center, Left, Right, Stretch };
enum class AnchorY : std::int32_t { Middle, Top, Bottom, Stretch };

class Anchor : public Component {
 public:
  static void Reflect(Reflector<Anchor>& r);

  AnchorX horizontal = AnchorX::Center;  // "left", "center", "right", "stretch"
  AnchorY vertical = AnchorY::Middle;    // "top", "middle", "bottom", "stretch"
  float fitWidth = 0;                    // canvas units; 0: never shrinks

  // Places the element for the canvas as it is now (also run every frame and when shown).
  void Apply();

 protected:
  void Awake() override;
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }

 private:
  // The element as the scene laid it out on the reference screen.
  Vec3 position_, scale_{1, 1, 1};
  Vec2 labelSize_, imageSize_, buttonSize_;
};

// Read from the names above, so the scene data says what it means.
template <>
struct FieldCodec<AnchorX> : PlainCopy<AnchorX> {
  static void Read(AnchorX& v, const Json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<AnchorY> : PlainCopy<AnchorY> {
  static void Read(AnchorY& v, const Json& j, LoadContext& ctx);
};

}  // namespace marble::engine
