// Tinted and faded copies drawn from textures with the tint baked in must look like the tinted
// copies SDL blends itself, and a tint that keeps changing must never be baked.
#include "platform/desktop/tinted_copies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/desktop/frame_compositor.h"
#include "tests/support/software_picture.h"

namespace marble::desktop {
namespace {

using marble::testing::Coverage;
using marble::testing::GroundFill;
using marble::testing::SoftwarePicture;
using marble::testing::StripedSprite;

constexpr int kSide = 48;
constexpr SDL_Color kWhite{255, 255, 255, 255};

// A frame: a grey ground, then the sprite in the middle, tinted and turned.
std::vector<DrawOp> Frame(SDL_Texture* sprite, SDL_Color tint, double angle) {
  const DrawOp ground = GroundFill(kSide);
  DrawOp copy;
  copy.kind = angle == 0 ? DrawOp::Kind::Copy : DrawOp::Kind::CopyTurned;
  copy.texture = sprite;
  copy.target = {12, 12, 24, 24};
  copy.angle = angle;
  copy.tint = tint;
  return {ground, copy};
}

struct Case {
  const char* name;
  Coverage coverage;
  SDL_Color tint;
  double angle;
  bool baked;  // whether a copy with the tint baked in is drawn
};

class BakedTints : public ::testing::TestWithParam<Case> {};

TEST_P(BakedTints, LookLikeTintedCopies) {
  const Case& c = GetParam();
  SoftwarePicture fast(kSide), plain(kSide);
  SDL_Texture* fastSprite = StripedSprite(fast.renderer(), c.coverage);
  SDL_Texture* plainSprite = StripedSprite(plain.renderer(), c.coverage);
  {
    FrameCompositor compositor(fast.renderer());
    compositor.SetAlwaysDraw(true);
    for (int frame = 0; frame < TintedCopies::kSteadyFrames; ++frame) {
      EXPECT_EQ(compositor.tints().baked(), 0u) << "baked before its tint held for long enough, frame " << frame;
      compositor.Draw(Frame(fastSprite, c.tint, c.angle), kSide, kSide, 0, false);
    }
    EXPECT_EQ(compositor.tints().baked(), c.baked ? 1u : 0u);
    compositor.Draw(Frame(fastSprite, c.tint, c.angle), kSide, kSide, 0, false);
    FrameCompositor reference(plain.renderer());
    reference.Draw(Frame(plainSprite, c.tint, c.angle), kSide, kSide, 0, true);
  }
  // SDL blends a tinted copy dividing by 255 and an untinted one by 256: a level apart at most.
  EXPECT_LE(fast.Farthest(plain), 3) << c.name;
  SDL_DestroyTexture(fastSprite);
  SDL_DestroyTexture(plainSprite);
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, BakedTints,
    ::testing::Values(Case{"untinted", Coverage::SoftEdged, kWhite, 0, false},
                      Case{"opaque_tinted", Coverage::Opaque, {41, 51, 84, 255}, 0, true},
                      Case{"transparent_tinted", Coverage::Transparent, {200, 40, 40, 255}, 0, true},
                      Case{"soft_edged_tinted", Coverage::SoftEdged, {120, 200, 255, 255}, 0, true},
                      Case{"soft_edged_faded", Coverage::SoftEdged, {255, 255, 255, 140}, 0, true},
                      Case{"opaque_tinted_and_faded", Coverage::Opaque, {250, 180, 60, 90}, 0, true},
                      Case{"turned_tinted", Coverage::SoftEdged, {80, 220, 120, 200}, 30, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A fade changes its tint every frame: each tint is drawn once, and baking it would be wasted.
TEST(BakedTints, AreNeverMadeForATintThatKeepsChanging) {
  SoftwarePicture picture(kSide);
  SDL_Texture* sprite = StripedSprite(picture.renderer(), Coverage::SoftEdged);
  {
    FrameCompositor compositor(picture.renderer());
    compositor.SetAlwaysDraw(true);
    for (int frame = 0; frame < 4 * TintedCopies::kSteadyFrames; ++frame) {
      const SDL_Color fading{255, 255, 255, static_cast<std::uint8_t>(250 - frame)};
      compositor.Draw(Frame(sprite, fading, 0), kSide, kSide, 0, false);
    }
    EXPECT_EQ(compositor.tints().baked(), 0u);
  }
  SDL_DestroyTexture(sprite);
}

TEST(TintedCopies, AreDroppedWhenUndrawnForAWhileOrPastTheirBudget) {
  SoftwarePicture picture(kSide);
  SDL_Texture* sprite = StripedSprite(picture.renderer(), Coverage::Opaque);
  SDL_Texture* huge = SDL_CreateTexture(picture.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 2048, 1024);
  {
    TintedCopies tints(picture.renderer());
    const SDL_Color tint{10, 20, 30, 255};
    for (int frame = 0; frame < TintedCopies::kSteadyFrames; ++frame) {
      tints.Use(sprite, tint);
      tints.Use(huge, tint);
      tints.EndFrame();
    }
    ASSERT_NE(tints.Find(sprite, tint), nullptr);
    EXPECT_EQ(tints.Find(sprite, {10, 20, 31, 255}), nullptr) << "another tint has a copy of its own";
    EXPECT_EQ(tints.Find(huge, tint), nullptr) << "a copy past the byte budget was baked";
    EXPECT_EQ(tints.bytes(), 24u * 24 * 4);
    // A label that blinks keeps its copy between its showings; one gone for longer loses it.
    for (int frame = 0; frame < 60; ++frame) tints.EndFrame();
    EXPECT_NE(tints.Find(sprite, tint), nullptr);
    for (int frame = 0; frame < 200; ++frame) tints.EndFrame();
    EXPECT_EQ(tints.Find(sprite, tint), nullptr);
    EXPECT_EQ(tints.bytes(), 0u);
  }
  SDL_DestroyTexture(huge);
  SDL_DestroyTexture(sprite);
}

}  // namespace
}  // namespace marble::desktop
