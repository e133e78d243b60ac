#pragma once
// Fonts by family and style, found among the installed fonts through fontconfig and opened with
// SDL2_ttf (which shapes text with HarfBuzz). Every file lookup and every opened size is kept.

#include <filesystem>
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace marble::engine {
class Engine;
}

namespace marble::desktop {

class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The file of the installed font closest to the family and style. A family that is not
  // installed is reported once in the engine's log and the closest font stands in.
  const std::filesystem::path& FileFor(const std::string& family, const std::string& style);
  // The font at a size in pixels; nullptr (reported once) when the file cannot be opened.
  TTF_Font* Open(const std::filesystem::path& file, int pixels);
  // The colour emoji font at its own size; nullptr when it is not installed.
  TTF_Font* Emoji();
  // Forgets the emoji glyphs the text library keeps after drawing them: each is a colour picture
  // of about 60 KB, and the caller keeps what it drew.
  void ForgetEmojiGlyphs();

 private:
  void Report(const std::string& text);

  std::map<std::pair<std::string, std::string>, std::filesystem::path> files_;
  std::map<std::pair<std::filesystem::path, int>, TTF_Font*> open_;
  bool emojiLooked_ = false;
  TTF_Font* emoji_ = nullptr;
};

}  // namespace marble::desktop
