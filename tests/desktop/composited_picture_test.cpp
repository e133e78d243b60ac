// The composited picture holds the still copies that nothing moving reaches, those drawn above a
// moving piece included, and every frame drawn over it must look like the frame drawn plainly,
// copy by copy: while a piece bobs under still ones (a translucent shade over the whole room among
// them) and while one is dragged across them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/desktop/frame_compositor.h"
#include "tests/support/software_picture.h"

namespace marble::desktop {
namespace {

using marble::testing::Coverage;
using marble::testing::GroundFill;
using marble::testing::SoftwarePicture;
using marble::testing::StripedSprite;

constexpr int kScene = 96;

enum class Motion { Bob, Drag, Turn, Burst, Gloom };

// A ground, then a piece that moves, then three still sprites above it: one far from it, one it
// passes under, one at the bottom of the picture.
std::vector<DrawOp> SceneAt(SDL_Texture* piece, SDL_Texture* still, Motion motion, int frame) {
  const DrawOp ground = GroundFill(kScene);
  DrawOp moving;
  moving.texture = piece;
  moving.target = {10, 10, 24, 24};
  switch (motion) {
    case Motion::Bob: moving.target.x = 10 + std::round(6 * std::sin(frame / 9.0f)); break;
    case Motion::Drag: moving.target.x = static_cast<float>(std::min(frame / 2, 72)); break;
    case Motion::Turn:
      moving.kind = DrawOp::Kind::CopyTurned;
      moving.angle = frame * 7.0;
      break;
    case Motion::Burst:
    case Motion::Gloom: moving.target.x = 10 + std::round(6 * std::sin(frame / 9.0f)); break;
  }
  const auto at = [still](float x, float y) {
    DrawOp op;
    op.texture = still;
    op.target = {x, y, 24, 24};
    return op;
  };
  std::vector<DrawOp> scene{ground, moving, at(62, 8), at(22, 20), at(40, 64)};
  // A translucent shade over the whole room, above the piece.
  if (motion == Motion::Gloom) {
    DrawOp shade = ground;
    shade.tint = {20, 10, 40, 110};
    scene.push_back(shade);
  }
  // Confetti over everything, a different number of pieces every frame.
  if (motion == Motion::Burst)
    for (int piece = 0; piece < frame % 4; ++piece) {
      DrawOp bit = at(static_cast<float>(20 * piece + frame % 13), 50);
      bit.kind = DrawOp::Kind::CopyTurned;
      bit.angle = 11.0 * frame;
      scene.push_back(bit);
    }
  return scene;
}

struct Played {
  const char* name;
  Motion motion;
  bool always;            // every frame drawn whole, as when the window was uncovered
  std::size_t composited;  // copies the picture holds at the end
};

class CompositedPicture : public ::testing::TestWithParam<Played> {};

TEST_P(CompositedPicture, LooksLikeTheFrameDrawnPlainly) {
  const Played& run = GetParam();
  SoftwarePicture fast(kScene), plain(kScene);
  SDL_Texture* textures[] = {StripedSprite(fast.renderer(), Coverage::SoftEdged),
                             StripedSprite(fast.renderer(), Coverage::Opaque),
                             StripedSprite(plain.renderer(), Coverage::SoftEdged),
                             StripedSprite(plain.renderer(), Coverage::Opaque)};
  {
    FrameCompositor compositor(fast.renderer()), reference(plain.renderer());
    compositor.SetAlwaysDraw(run.always);
    int worst = 0, worstFrame = -1;
    for (int frame = 0; frame < 240; ++frame) {
      compositor.Draw(SceneAt(textures[0], textures[1], run.motion, frame), kScene, kScene, 0, false);
      reference.Draw(SceneAt(textures[2], textures[3], run.motion, frame), kScene, kScene, 0, true);
      const int apart = fast.Farthest(plain);
      if (apart > worst) {
        worst = apart;
        worstFrame = frame;
      }
    }
    EXPECT_EQ(worst, 0) << run.name << ": frame " << worstFrame << " differs";
    EXPECT_EQ(compositor.composited(), run.composited) << run.name;
    // A frame drawn whole starts from the picture of every still copy; one drawn in parts never needs it.
    EXPECT_EQ(compositor.fromWhole() > 0, run.always) << run.name;
  }
  for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
}

INSTANTIATE_TEST_SUITE_P(
    Motions, CompositedPicture,
    // Bobbing or turning, the piece keeps to its room: the ground and the two still sprites it never
    // reaches are composited, though drawn above it, and stay so under confetti. Dragged, it passes under the far one; let go,
    // it settles and is composited with everything else when a frame is drawn whole, while a
    // still screen drawn only where it changes is not drawn at all.
    ::testing::Values(Played{"bob", Motion::Bob, false, 3}, Played{"bob_drawn_whole", Motion::Bob, true, 3},
                      Played{"turn", Motion::Turn, true, 3}, Played{"burst_on_top", Motion::Burst, false, 3},
                      Played{"burst_on_top_drawn_whole", Motion::Burst, true, 3}, Played{"drag", Motion::Drag, false, 2},
                      Played{"drag_drawn_whole", Motion::Drag, true, 5},
                      Played{"gloom", Motion::Gloom, false, 3}, Played{"gloom_drawn_whole", Motion::Gloom, true, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marble::desktop
