#pragma once
// The rich-text label: a text in a box, drawn with an exchangeable font asset. Font assets are
// data ("fonts/SRN"): a font family and a size, so that swapping the font of a label swaps both.

#include <cstdint>
#include <string>

#include "platform/engine.h"

namespace marble::engine {

struct FontAsset {
  static void Reflect(Reflector<FontAsset>& r);
  std::string family;         // looked up among the installed fonts ("Quicksand")
  std::string style = "Bold";  // "Regular", "Bold", ...
  float size = 64;            // canvas units
};

enum class TextAlignment : std::int32_t { Center = 0, Left = 1, Right = 2 };

class RichTextLabel : public Renderer {
 public:
  static void Reflect(Reflector<RichTextLabel>& r);

  Vec2 size{600, 120};  // the box the text wraps in
  Color color{0.2f, 0.2f, 0.25f, 1};
  TextAlignment alignment = TextAlignment::Center;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const Asset<FontAsset>& font() const { return font_; }
  void SetFont(Asset<FontAsset> font);
  // The font's size unless the label sets its own.
  float EffectiveFontSize() const;

 private:
  std::string text_;
  Asset<FontAsset> font_;
  float fontSize_ = 0;  // 0: the font's own size
};

}  // namespace marble::engine
