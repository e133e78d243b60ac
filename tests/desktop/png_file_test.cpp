// The quick PNG writer's files read back as the pixels written, whatever the neighbours' colours
// (each channel's difference from the left wraps around), with a clear error for a file that
// cannot be made.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/desktop/png_file.h"
#include "tests/support/temp_dir.h"

namespace marble::desktop {
namespace {

using marble::testing::TempDir;

TEST(PngFile, ReadsBackAsThePixelsWritten) {
  // Rows with a padded pitch, colours that jump up and down, a black and a white pixel.
  constexpr int kWidth = 5, kHeight = 3, kPitch = kWidth * 4 + 8;
  const std::uint32_t colours[kHeight][kWidth] = {{0x000000, 0xffffff, 0x010203, 0xfefdfc, 0x7f8081},
                                                  {0xff0000, 0x00ff00, 0x0000ff, 0x00ff00, 0xff0000},
                                                  {0x123456, 0x123456, 0x654321, 0x000001, 0xff00ff}};
  std::vector<std::uint8_t> pixels(kPitch * kHeight, 0xee);
  for (int y = 0; y < kHeight; ++y) std::memcpy(&pixels[y * kPitch], colours[y], sizeof colours[y]);
  TempDir folder;
  ASSERT_EQ(WritePng(folder / "picture.png", pixels.data(), kWidth, kHeight, kPitch), "");

  SDL_Surface* loaded = IMG_Load((folder / "picture.png").c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgb, nullptr);
  ASSERT_EQ(rgb->w, kWidth);
  ASSERT_EQ(rgb->h, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch);
      EXPECT_EQ(row[x] & 0xffffff, colours[y][x]) << "at " << x << ", " << y;
    }
  SDL_FreeSurface(rgb);
}

TEST(PngFile, NamesTheFileItCannotWrite) {
  TempDir folder;
  const std::uint32_t pixel = 0;
  const std::string error =
      WritePng(folder / "missing" / "picture.png", reinterpret_cast<const std::uint8_t*>(&pixel), 1, 1, 4);
  EXPECT_NE(error.find("missing/picture.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace marble::desktop
