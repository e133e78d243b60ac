#pragma once
// Every texture the painter draws, made once: a sprite at each pixel size it is drawn at (only
// the part that shows, for a sprite far larger than the screen; turned, for one that stays at a
// fixed turn), a text label's glyph run at each font size and box, the emoji and PNG pictures
// that sprites use, and the opaque sky. Textures are in the window's pixel order (ARGB), so that
// SDL's fast blitters apply. A frame that shows nothing new makes no texture and rasterises nothing.

#include <SDL2/SDL.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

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
  // The part `shown` (pixels from the box's top-left corner) of the sprite painted at width × height.
  SDL_Texture* SpritePart(const std::string& name, const SpriteStyle& style, int width, int height, const SDL_Rect& shown);
  // The sprite at width × height turned `degrees` clockwise (and mirrored by `flip`) into the
  // smallest box that holds it, `turnedSize` pixels; the turn is made once, not every frame.
  SDL_Texture* TurnedSprite(const std::string& name, const SpriteStyle& style, int width, int height, float degrees,
                            SDL_RendererFlip flip, SDL_Point& turnedSize);
  // The same for a sprite whose turn an animation changes, at a turn it has passed through before
  // or one it may add: null, and the frame still shown, once the frame's painting budget is spent
  // or the sprite has as many turns kept as it may have (a sprite spinning round and round would
  // otherwise fill the memory); it is then turned as it is drawn.
  SDL_Texture* SwingingSprite(const std::string& name, const SpriteStyle& style, int width, int height, float degrees,
                              SDL_RendererFlip flip, SDL_Point& turnedSize);
  // The sky behind every scene, opaque, a vertical gradient the size of the screen.
  SDL_Texture* Sky(int width, int height, engine::Color top, engine::Color bottom, float reach);
  // The label's text in white, wrapped to the box and shrunk until it fits (see text_fit.h).
  const Text& Label(const engine::RichTextLabel& label, float unitPixels, int boxWidth, int boxHeight);
  // Starts a frame. With a budget, once the frame has spent it painting, textures not made yet are
  // left for the next frame (and come back null): a level's first frame, which paints all its
  // scenery, is spread over a few frames instead of stalling one. Each frame paints at least one
  // texture, or one band of rows of a large one (a level's backdrop), which alone would take more
  // than the budget.
  void BeginFrame(std::optional<std::chrono::milliseconds> budget);
  // Whether this frame left a texture for later: it is not shown, and the last frame stays.
  bool leftForLater() const { return leftForLater_; }
  // Drops every texture (after the screen size changed, sizes drawn before are unlikely again).
  void Clear();
  // Ends a frame; now and then the textures nothing has drawn for a while (a level left behind, a
  // size an animation passed through) are dropped, so memory stays that of what is on screen.
  void EndFrame();
  std::size_t size() const { return sprites_made_.size() + labels_.size(); }

  // How many textures were made so far: constant across frames that show nothing new.
  std::size_t made() const { return made_; }
  // How many bands of rows of large sprites were painted so far.
  std::size_t bands() const { return bands_; }
  // How many were dropped so far: a copy of an earlier frame is only good while this stays.
  std::uint64_t dropped() const { return dropped_; }

 private:
  const Rgba8Image& EmojiPicture(const std::string& glyphs);
  const Rgba8Image& FilePicture(const std::string& name, const std::string& sprite);
  SDL_Texture* Upload(const Rgba8Image& image);
  // The image's pixels in the textures' pixel order, in a buffer reused from call to call.
  const std::uint32_t* Converted(const Rgba8Image& image);
  Rgba8Image PaintedImage(const SpriteStyle& style, const std::string& name, const PaintWindow& window);
  SDL_Texture* Painted(const SpriteStyle& style, const std::string& name, const PaintWindow& window);
  // A sprite too large to paint within a frame's budget, painted a band of rows at a time into
  // its texture over as many frames as it takes: null until the last band is in.
  SDL_Texture* PaintedInBands(const std::string& name, const SpriteStyle& style, int width, int height,
                              const SDL_Rect& shown);
  void DropUnfinished(long long oldest);
  SDL_Texture* Turned(const std::string& name, const SpriteStyle& style, int width, int height, float degrees,
                      SDL_RendererFlip flip, SDL_Point& turnedSize, bool swinging);
  // How many turned copies of the sprite at width × height are kept.
  int TurnsKept(std::string_view name, int width, int height) const;
  // False, and the frame marked as leaving work for later, once its painting budget is spent.
  bool MayPaint();
  // Whether MayPaint would say yes, without marking the frame.
  bool MayPaintNow() const;
  SDL_Texture* Find(std::string_view name, int width, int height, const SDL_Rect& shown, int turn);
  SDL_Texture* Keep(std::string_view name, int width, int height, const SDL_Rect& shown, int turn, SDL_Texture* texture);
  Text RenderLabel(const engine::RichTextLabel& label, float unitPixels, int boxWidth, int boxHeight);

  SDL_Renderer* renderer_;
  Fonts& fonts_;
  // Looked up with views and a reused key, so that a frame of known textures allocates nothing.
  // A sprite's texture by name, pixel size, the part shown and the turn (hundredths of a degree,
  // and the mirroring), found by a view of the name without copying it.
  using SpriteKey = std::tuple<std::string, int, int, int, int, int, int, int>;
  using SpriteKeyView = std::tuple<std::string_view, int, int, int, int, int, int, int>;
  struct SpriteKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return View(a) < View(b);
    }
    template <class K>
    static SpriteKeyView View(const K& k) {
      return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k), std::get<5>(k),
              std::get<6>(k), std::get<7>(k)};
    }
  };
  struct Made {
    SDL_Texture* texture = nullptr;
    long long lastUsed = 0;
  };
  std::map<SpriteKey, Made, SpriteKeyLess> sprites_made_;
  struct Unfinished {
    SDL_Texture* texture = nullptr;
    int rowsDone = 0;
    long long lastUsed = 0;
  };
  std::map<SpriteKey, Unfinished, SpriteKeyLess> unfinished_;
  struct SkyTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  } sky_;
  std::vector<std::uint32_t> upload_;  // pixels on their way to a texture, reused
  long long frame_ = 0;
  std::map<std::string, Text, std::less<>> labels_;
  std::string labelKey_;
  // Decoded pictures, kept while sprites that use them may still be painted at new sizes.
  struct Picture {
    Rgba8Image image;
    long long lastUsed = 0;
  };
  std::map<std::string, Picture> emoji_, files_;
  // Frees what nothing has drawn for a while, and the oldest beyond the byte budgets.
  void Sweep();
  std::size_t made_ = 0, bands_ = 0;
  std::chrono::steady_clock::time_point frameStart_{};
  std::optional<std::chrono::milliseconds> budget_;
  bool paintedThisFrame_ = false, leftForLater_ = false;
  std::uint64_t dropped_ = 0;
};

}  // namespace marble::desktop
