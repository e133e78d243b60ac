#pragma once
// Every texture the painter draws, made once: a sprite at each pixel size it is drawn at, a text
// label's glyph run at each font size and box, the emoji and PNG pictures that sprites use. A
// frame that shows nothing new makes no texture and rasterises nothing.

#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/desktop/fonts.h"
#include "platform/desktop/raster.h"
#include "platform/desktop/sprite_style.h"
#include "platform/rich_text.h"

namespace marble::desktop {

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~TextureCache() { Clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  struct Text {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    long long lastUsed = 0;  // the frame it was last asked for
  };

  // The sprite painted at width × height pixels.
  SDL_Texture* Sprite(const std::string& name, const SpriteStyle& style, int width, int height);
  // The label's text in white, wrapped to the box and shrunk until it fits (see text_fit.h).
  const Text& Label(const engine::RichTextLabel& label, float unitPixels, int boxWidth, int boxHeight);
  // Drops every texture (after the screen size changed, sizes drawn before are unlikely again).
  void Clear();
  // Ends a frame; now and then the textures nothing has drawn for a while (a level left behind, a
  // size an animation passed through) are dropped, so memory stays that of what is on screen.
  void EndFrame();
  std::size_t size() const { return sprites_made_.size() + labels_.size(); }

  // How many textures were made so far: constant across frames that show nothing new.
  std::size_t made() const { return made_; }

 private:
  const Rgba8Image& EmojiPicture(const std::string& glyphs);
  const Rgba8Image& FilePicture(const std::string& name, const std::string& sprite);
  SDL_Texture* Upload(const Rgba8Image& image);
  Text RenderLabel(const engine::RichTextLabel& label, float unitPixels, int boxWidth, int boxHeight);

  SDL_Renderer* renderer_;
  Fonts& fonts_;
  // Looked up with views and a reused key, so that a frame of known textures allocates nothing.
  // A sprite's texture by name and pixel size, found by a view of the name without copying it.
  struct SpriteKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tuple<std::string_view, int, int>(std::get<0>(a), std::get<1>(a), std::get<2>(a)) <
             std::tuple<std::string_view, int, int>(std::get<0>(b), std::get<1>(b), std::get<2>(b));
    }
  };
  struct Made {
    SDL_Texture* texture = nullptr;
    long long lastUsed = 0;
  };
  std::map<std::tuple<std::string, int, int>, Made, SpriteKeyLess> sprites_made_;
  long long frame_ = 0;
  std::map<std::string, Text, std::less<>> labels_;
  std::string labelKey_;
  std::map<std::string, Rgba8Image> emoji_, files_;
  std::size_t made_ = 0;
};

}  // namespace marble::desktop
