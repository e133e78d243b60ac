/*
 * Holds a label's text and font and works out the sizes it may be drawn at. The setters report
 * real changes to the trace, while reflection binds the private fields directly and so passes by
 * that reporting.
 */
#include "platform/rich_text.h"

#include <algorithm>

#include "platform/engine/json.h"

namespace marble::engine {

void FontAsset::Reflect(Reflector<FontAsset>& r) {
  r.field("family", &FontAsset::family).field("style", &FontAsset::style).field("size", &FontAsset::size);
}

void RichTextLabel::Reflect(Reflector<RichTextLabel>& r) {
  r.field("text", &RichTextLabel::text_)
      .field("font", &RichTextLabel::font_)
      .field("fontSize", &RichTextLabel::fontSize_)
      .field("size", &RichTextLabel::size)
      .field("color", &RichTextLabel::color)
      .field("alignment", &RichTextLabel::alignment)
      .field("fontSizeMin", &RichTextLabel::fontSizeMin)
      .field("wrap", &RichTextLabel::wrap)
      .field("sortingOrder", &RichTextLabel::sortingOrder);
}

void RichTextLabel::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (Trace::Enabled()) Trace::Emit("text", {{"path", gameObject().Path()}, {"text", text_}});
}

void RichTextLabel::SetFont(Asset<FontAsset> font) {
  // The name alone is not enough: a handle of the same name that differs in being set or empty
  // still counts as a change.
  if (font.name() == font_.name() && static_cast<bool>(font) == static_cast<bool>(font_)) return;
  font_ = std::move(font);
  if (Trace::Enabled()) Trace::Emit("font", {{"path", gameObject().Path()}, {"font", font_.name()}});
}

float RichTextLabel::EffectiveFontSize() const {
  if (fontSize_ > 0) return fontSize_;
  return font_ ? font_->size : 64;
}

float RichTextLabel::SmallestFontSize() const {
  constexpr float kDefaultShrink = 0.4f;
  const float size = EffectiveFontSize();
  // With an effective size of 64, no minimum gives 25.6, a minimum of 30 gives 30, and one of 80
  // is capped at 64.
  return fontSizeMin > 0 ? std::min(fontSizeMin, size) : size * kDefaultShrink;
}

MARBLE_COMPONENT(RichTextLabel)

}  // namespace marble::engine
