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
  // A text too large for its box is drawn smaller, down to this size in canvas units (0: 40 % of
  // its size); past that it overflows, which the text checks catch.
  float fontSizeMin = 0;
  bool wrap = true;  // false: one line (line breaks of the text's own aside), shrunk to fit instead

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const Asset<FontAsset>& font() const { return font_; }
  void SetFont(Asset<FontAsset> font);
  // The font's size unless the label sets its own.
  float EffectiveFontSize() const;
  // The smallest size the text may shrink to, never above the effective size.
  float SmallestFontSize() const;

 private:
  std::string text_;
  Asset<FontAsset> font_;
  float fontSize_ = 0;  // 0: the font's own size
};

}  // namespace marble::engine
