// The texture cache's byte budgets: what goes once they are spent, and what never does.
#include <gtest/gtest.h>

#include "platform/desktop/fonts.h"
#include "platform/desktop/sdl_libraries.h"
#include "platform/desktop/texture_cache.h"

namespace marble::desktop {
namespace {

// Owns a software renderer that draws into a small surface in memory, so no window is opened. The
// cache is held by pointer so that the destructor can end it at a chosen moment.
class TextureCacheTest : public ::testing::Test {
 protected:
  TextureCacheTest()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        cache_(std::make_unique<TextureCache>(renderer_, fonts_)) {
    circle_.layers.emplace_back().shape = "circle";
    apple_.layers.emplace_back().emoji = "\xF0\x9F\x8D\x8E";
    banana_.layers.emplace_back().emoji = "\xF0\x9F\x8D\x8C";
  }
  // The cache goes first, because destroying an SDL renderer also frees its textures and would
  // leave the cache holding dead ones. The surface goes last, since the renderer draws into it.
  ~TextureCacheTest() override {
    cache_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  // One frame that draws the circle at each of `sides` (square, that many pixels a side).
  void DrawCircles(std::initializer_list<int> sides) {
    cache_->BeginFrame(std::nullopt);
    for (int side : sides) EXPECT_NE(cache_->Sprite("circle", circle_, side, side), nullptr);
    cache_->EndFrame();
  }

  // Declared first, so it is built before the surface, renderer and fonts, and torn down after
  // them.
  SdlLibraries sdl_{false};
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  Fonts fonts_;
  std::unique_ptr<TextureCache> cache_;
  SpriteStyle circle_, apple_, banana_;
};

// Four bytes a pixel: a side of 32 takes 4096 bytes and 33 takes 4356.
constexpr std::size_t kSquareBytes(int side) { return static_cast<std::size_t>(side) * side * 4; }

TEST_F(TextureCacheTest, PastTheBudgetTheLeastRecentlyDrawnGoFirst) {
  const std::size_t budget = kSquareBytes(32) + kSquareBytes(33);
  cache_->SetByteBudgets({budget, std::size_t{16} << 20});
  for (int side : {32, 32, 32}) DrawCircles({side});
  EXPECT_EQ(cache_->made(), 1u) << "a texture drawn again is not made again";
  // The budget is 8452 bytes. 32 and 30 fit at 7696; 31 makes 11540, so 32 goes. 32 comes back as
  // the fourth made and pushes out 30; 33 pushes out 31, leaving 4096 + 4356, exactly the budget.
  for (int side : {30, 31, 32, 33}) DrawCircles({side});
  EXPECT_EQ(cache_->made(), 5u) << "32 pixels went when 31 came, and was made again";
  EXPECT_EQ(cache_->textureBytes(), budget) << "the two drawn last are kept";

  struct Case {
    int side;
    std::size_t made;  // after drawing it
  };
  // The order matters: drawing 33 and then 32 makes nothing but leaves 33 the older, so 30 pushes
  // out 33, and 31 then pushes out 32.
  for (const Case& c : {Case{33, 5}, Case{32, 5}, Case{30, 6}, Case{31, 7}}) {
    DrawCircles({c.side});
    EXPECT_EQ(cache_->made(), c.made) << "drawing " << c.side << " pixels";
  }
}

TEST_F(TextureCacheTest, WhatAFrameDrawsStaysEvenPastTheBudget) {
  cache_->SetByteBudgets({kSquareBytes(32), std::size_t{16} << 20});
  DrawCircles({20, 24, 28, 32});
  EXPECT_EQ(cache_->textureBytes(), kSquareBytes(20) + kSquareBytes(24) + kSquareBytes(28) + kSquareBytes(32));
  for (int i = 0; i < 5; ++i) DrawCircles({20, 24, 28, 32});
  EXPECT_EQ(cache_->made(), 4u) << "a screen larger than the budget is not painted again every frame";
  DrawCircles({40});
  EXPECT_EQ(cache_->textureBytes(), kSquareBytes(40)) << "once off screen, they go";
}

TEST_F(TextureCacheTest, DecodedPicturesPastTheirBudgetGoOnceTheirSpritesArePainted) {
  if (!fonts_.Emoji()) GTEST_SKIP() << "the colour emoji font is not installed";
  // With a budget of one byte, a decoded picture is past it at once, while 16 MiB keeps both
  // painted textures.
  cache_->SetByteBudgets({std::size_t{16} << 20, 1});
  cache_->BeginFrame(std::nullopt);
  cache_->Sprite("apple", apple_, 40, 40);
  cache_->EndFrame();
  const std::size_t applePicture = cache_->pictureBytes();
  EXPECT_GT(applePicture, 0u) << "kept for the frame that painted it";
  cache_->BeginFrame(std::nullopt);
  cache_->Sprite("banana", banana_, 40, 40);
  cache_->Sprite("apple", apple_, 40, 40);  // already painted: its picture is not needed
  cache_->EndFrame();
  EXPECT_GT(cache_->pictureBytes(), 0u);
  EXPECT_LE(cache_->pictureBytes(), applePicture * 2) << "only the banana's picture is left";
  EXPECT_EQ(cache_->made(), 2u);
  cache_->BeginFrame(std::nullopt);
  cache_->EndFrame();
  EXPECT_EQ(cache_->pictureBytes(), 0u);
}

}  // namespace
}  // namespace marble::desktop
