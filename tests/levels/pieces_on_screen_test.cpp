// Every piece of every shipped level lies whole on the screen, above the banner strip, and takes a
// press at its centre, on every screen shape the game is made for; a bounded drag stays whole on
// the screen anywhere in its rectangle. The view is always the scene's
// width across, so a 3:4 tablet shows the least of a level's height and a 9:21 phone the most; the
// interface on top keeps to the screen's edges and must leave the pieces free. New levels are
// picked up from the level list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "levels/bounded_drag.h"
#include "levels/rub_piece.h"
#include "platform/house_ads.h"
#include "tests/support/level_fixture.h"

namespace marble {
namespace {

// Counts the presses that reach the object it sits on.
class PressCounter : public Component {
 public:
  void OnMouseDown() override { ++presses; }
  int presses = 0;
};
MARBLE_COMPONENT(PressCounter)

struct PiecesScreenSize {
  int width, height;
};

void Walk(engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
  visit(object);
  for (const auto& child : object.children()) Walk(*child, visit);
}

class PiecesOnScreenTest : public testing::LevelFixture, public ::testing::WithParamInterface<PiecesScreenSize> {
 protected:
  // The pieces the finger can take at the level's start: shown, with a script and a shape. A
  // rubbed piece counts: a level may have nothing else to touch.
  std::vector<engine::GameObject*> Pieces() {
    std::vector<engine::GameObject*> pieces;
    Walk(root(), [&](engine::GameObject& object) {
      const auto* collider = object.GetComponent<engine::Collider2D>();
      const bool piece =
          object.GetComponent<DragPiece>() || object.GetComponent<RubPiece>() || object.GetComponent<BoundedDrag>();
      if (piece && collider && collider->isActiveAndEnabled()) pieces.push_back(&object);
    });
    return pieces;
  }

  // The desktop's banner strip along the bottom edge, as the gameplay panel shows it; returns its
  // height in screen pixels (0 where the screen has no room for it).
  float ShowBanner() {
    presenter = std::make_unique<engine::HouseAdPresenter>(game->Service<engine::AdsService>());
    game->Service<engine::AdsService>().Install(presenter.get());
    presenter->SetBannerShown(true);
    Frames(1);
    const auto& banner = *presenter->banner()->GetComponent<engine::HouseAdBanner>();
    return banner.stripShown() ? banner.height * engine::CanvasOf(banner.gameObject())->PixelsPerUnit() : 0;
  }
  void TearDown() override {
    if (game) game->Service<engine::AdsService>().Install(nullptr);
    LevelFixture::TearDown();
  }

  // Whole on the screen, above the banner strip; a bounded drag at each corner of its rectangle too.
  void ExpectWholeOnScreen(const engine::GameObject& piece, const PiecesScreenSize& s, float banner) {
    const engine::Collider2D::Shape shape = piece.GetComponent<engine::Collider2D>()->WorldShape();
    ExpectShapeOnScreen(shape, piece.Path(), s, banner);
    const auto* bounded = piece.GetComponent<BoundedDrag>();
    if (!bounded) return;
    const engine::Vec3 at = piece.transform().position();
    for (const float x : {bounded->minX, bounded->maxX})
      for (const float y : {bounded->minY, bounded->maxY}) {
        engine::Collider2D::Shape moved = shape;
        moved.center = shape.center + engine::Vec2{x - at.x, y - at.y};
        ExpectShapeOnScreen(moved, piece.Path() + " dragged to (" + std::to_string(x) + ", " + std::to_string(y) + ")",
                            s, banner);
      }
  }

  void ExpectShapeOnScreen(const engine::Collider2D::Shape& shape, const std::string& what, const PiecesScreenSize& s,
                           float banner) {
    const engine::Camera& camera = *engine::Camera::main();
    const engine::Vec3 low = camera.ScreenToWorldPoint({0, banner, 0});
    const engine::Vec3 high = camera.ScreenToWorldPoint({static_cast<float>(s.width), static_cast<float>(s.height), 0});
    const engine::Vec2 half = shape.circle ? engine::Vec2{shape.radius, shape.radius} : shape.halfSize;
    constexpr float kRounding = 1e-3f;
    const std::string where = what + " (its shape from " + std::to_string(shape.center.y - half.y) + " to " +
                              std::to_string(shape.center.y + half.y) + " up, the view from " +
                              std::to_string(low.y) + " to " + std::to_string(high.y) + ")";
    EXPECT_GE(shape.center.x - half.x, low.x - kRounding) << where << " sticks out on the left";
    EXPECT_LE(shape.center.x + half.x, high.x + kRounding) << where << " sticks out on the right";
    EXPECT_GE(shape.center.y - half.y, low.y - kRounding) << where << " lies under the banner or off the bottom";
    EXPECT_LE(shape.center.y + half.y, high.y + kRounding) << where << " sticks out at the top";
  }

  std::unique_ptr<engine::HouseAdPresenter> presenter;

  // A press at the piece's centre reaches the piece: no button, card, banner or other piece is on top.
  void ExpectPressReaches(engine::GameObject& piece) {
    auto& counter = piece.AddComponent<PressCounter>();
    const engine::Vec2 centre = piece.GetComponent<engine::Collider2D>()->WorldShape().center;
    const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint({centre.x, centre.y, 0});
    game->PointerDown({screen.x, screen.y});
    Frames(1);
    EXPECT_EQ(counter.presses, 1) << piece.Path() << " does not take a press at its centre";
    game->PointerUp({screen.x, screen.y});
    Frames(1);
  }
};

// One shape per test, so that each stays short as levels are added.
TEST_P(PiecesOnScreenTest, EveryPieceOfEveryLevelIsWholeOnScreenAndTakesAPress) {
  const std::vector<std::string> levels = testing::ShippedLevels();
  ASSERT_FALSE(levels.empty());
  const PiecesScreenSize s = GetParam();
  for (const std::string& level : levels) {
    SCOPED_TRACE(level + " on " + std::to_string(s.width) + " x " + std::to_string(s.height));
    OpenLevel(level, {}, s.width, s.height);
    const float banner = ShowBanner();
    const std::vector<engine::GameObject*> pieces = Pieces();
    EXPECT_FALSE(pieces.empty()) << "the level shows no piece";
    for (engine::GameObject* piece : pieces) ExpectWholeOnScreen(*piece, s, banner);
    for (engine::GameObject* piece : pieces)
      if (piece->activeInHierarchy()) ExpectPressReaches(*piece);
  }
}

// 3:4 (also a 1280 x 720 window's game area), the 9:16 window, a narrow window, and 9:21.
INSTANTIATE_TEST_SUITE_P(Shapes, PiecesOnScreenTest,
                         ::testing::Values(PiecesScreenSize{1536, 2048}, PiecesScreenSize{540, 960},
                                           PiecesScreenSize{460, 1000}, PiecesScreenSize{900, 2100}),
                         [](const ::testing::TestParamInfo<PiecesScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace marble
