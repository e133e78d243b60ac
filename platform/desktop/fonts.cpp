/*
 * Finds installed fonts through fontconfig, opens them with SDL_ttf and keeps both results,
 * failures included, so a problem is looked up and reported once. A caller takes a path from
 * FileFor and passes it to Open with a size; Emoji does both steps for the one emoji font. SDL_ttf
 * has to be initialised before a font is opened and must not be shut down before this object is
 * destroyed.
 */
#include "platform/desktop/fonts.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "platform/engine.h"

namespace marble::desktop {

namespace {

constexpr const char* kEmojiFamily = "Noto Color Emoji";
constexpr int kEmojiPixels = 109;  // the one size the colour emoji font has pictures for

bool SameName(std::string a, std::string b) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes of non-ASCII names can be.
  auto lower = [](std::string& s) { std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); }); };
  lower(a);
  lower(b);
  return a == b;
}

// The best installed match and the family it belongs to.
std::pair<std::filesystem::path, std::string> Match(const std::string& family, const std::string& style) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!style.empty()) FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Fontconfig needs both substitutions above before matching. It returns the closest font even
  // when the family is absent, hence the family name handed back for comparison.
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::pair<std::filesystem::path, std::string> found;
  if (match) {
    FcChar8* file = nullptr;
    FcChar8* name = nullptr;
    // The strings belong to the match, so they are copied before it is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) found.first = reinterpret_cast<char*>(file);
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) found.second = reinterpret_cast<char*>(name);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace

Fonts::Fonts() { FcInit(); }

Fonts::~Fonts() {
  // This also closes the emoji font, since emoji_ only points at an entry of open_.
  for (auto& [key, font] : open_)
    if (font) TTF_CloseFont(font);
}

void Fonts::Report(const std::string& text) {
  if (engine::Engine* e = engine::Engine::TryCurrent()) e->WriteLog(engine::LogLevel::Error, text);
}

const std::filesystem::path& Fonts::FileFor(const std::string& family, const std::string& style) {
  const auto key = std::make_pair(family, style);
  if (auto it = files_.find(key); it != files_.end()) return it->second;
  auto [file, matched] = Match(family, style);
  if (file.empty())
    Report("the font '" + family + "' (" + style + ") is not installed, and no other font was found");
  else if (!SameName(matched, family))
    Report("the font '" + family + "' (" + style + ") is not installed; '" + matched + "' stands in");
  // An empty path is stored too. The returned reference stays valid as entries are never erased
  // and a map does not move them.
  return files_[key] = file;
}

TTF_Font* Fonts::Open(const std::filesystem::path& file, int pixels) {
  // Clamping comes before the key is made, so sizes 0 and 1 share one entry.
  pixels = std::clamp(pixels, 1, 2048);
  const auto key = std::make_pair(file, pixels);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixels);
  if (!font && !file.empty()) Report("the font file " + file.string() + " cannot be opened: " + TTF_GetError());
  return open_[key] = font;
}

TTF_Font* Fonts::Emoji() {
  if (emojiLooked_) return emoji_;
  emojiLooked_ = true;
  auto [file, matched] = Match(kEmojiFamily, "");
  if (!SameName(matched, kEmojiFamily)) {
    Report(std::string("the colour emoji font '") + kEmojiFamily + "' is not installed; pictures made of emoji stay empty");
    return nullptr;
  }
  return emoji_ = Open(file, kEmojiPixels);
}

void Fonts::ForgetEmojiGlyphs() {
  // Setting the size again clears the font's glyph cache.
  if (emoji_) TTF_SetFontSize(emoji_, kEmojiPixels);
}

}  // namespace marble::desktop
