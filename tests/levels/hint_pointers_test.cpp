// Every hint pointer of every shipped level shows whole on a 3:4 tablet, the screen that shows the
// least of a level's height, and stands on what its step moves. Which move makes a step is read
// from the level's walkthrough, played through: the step whose flag a move clears (or a wait just
// after it) is that move's.
// Just before the move the pointer's centre must lie on the moved piece (its shape as it lies
// then), on the shape of what it is dropped on, or within the piece's snap distance of its target,
// where a drop is taken. New levels are picked up from the level list.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/walkthrough.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class HintPointersTest : public LevelFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  using Vec2 = engine::Vec2;
  static constexpr int kTabletWidth = 1536, kTabletHeight = 2048;
  static constexpr float kRounding = 1e-3f;

  // A pointer as it is drawn at one moment: its centre and the box its picture may fill.
  struct Drawn {
    Vec2 centre, half;
  };

  // The places a move's pointer may stand on, as they lie just before the move.
  struct MoveMarks {
    std::string what;
    std::vector<engine::Collider2D::Shape> shapes;  // the moved object and what it is dropped on
    std::optional<Vec2> target;                     // a drag piece's target, taken within `reach`
    float reach = 0;
  };

  static std::string Point(Vec2 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

  // The largest a sprite is drawn at a scale of one: its world size grown by its pulse.
  static Vec2 DrawnSize(const std::string& sprite) {
    std::ifstream file(std::filesystem::path(MARBLE_GAME_DATA_DIR) / (sprite + ".json"));
    if (!file) throw std::runtime_error("no sprite '" + sprite + "'");
    const nlohmann::json fields = nlohmann::json::parse(file).at("fields");
    const std::vector<float> size = fields.value("worldSize", std::vector<float>{1, 1});
    const float grown = 1 + std::fabs(fields.value("pulse", 0.0f));
    return {size.at(0) * grown, size.at(1) * grown};
  }

  static bool Inside(Vec2 p, const engine::Collider2D::Shape& shape) {
    if (shape.circle) return std::hypot(p.x - shape.center.x, p.y - shape.center.y) <= shape.radius + kRounding;
    return std::fabs(p.x - shape.center.x) <= shape.halfSize.x + kRounding &&
           std::fabs(p.y - shape.center.y) <= shape.halfSize.y + kRounding;
  }

  static std::array<bool, 4> OpenSteps(const HintManager& hints) {
    return {hints.isHint1, hints.isHint2, hints.isHint3, hints.isHint4};
  }

  std::optional<Drawn> PointerNow(int step) const {
    const engine::GameObject* pointer = HintManager::Instance()->Pointer(step);
    if (!pointer) return std::nullopt;
    const auto* picture = pointer->GetComponent<engine::SpriteRenderer>();
    const Vec2 size = picture ? DrawnSize(picture->sprite) : Vec2{0, 0};
    const engine::Vec3 scale = pointer->transform().lossyScale();
    const engine::Vec3 at = pointer->transform().position();
    return Drawn{{at.x, at.y}, {size.x * std::fabs(scale.x) / 2, size.y * std::fabs(scale.y) / 2}};
  }

  const engine::Collider2D* ColliderAt(const std::string& path) const {
    const engine::Transform* found = root().transform().Find(path);
    return found ? found->gameObject().GetComponent<engine::Collider2D>() : nullptr;
  }

  MoveMarks MarksOf(const app::WalkthroughMove& move) const {
    MoveMarks marks{move.path + (move.target.empty() ? "" : " onto " + move.target), {}, {}, 0};
    for (const std::string& path : {move.path, move.target})
      if (const engine::Collider2D* collider = path.empty() ? nullptr : ColliderAt(path))
        marks.shapes.push_back(collider->WorldShape());
    if (const engine::Transform* piece = root().transform().Find(move.path))
      if (const auto* drag = piece->gameObject().GetComponent<DragPiece>(); drag && drag->objFit) {
        const engine::Vec3 at = drag->objFit->transform().position();
        marks.target = Vec2{at.x, at.y};
        marks.reach = drag->dis;
      }
    return marks;
  }

  void ExpectInView(int step, const Drawn& pointer) const {
    const engine::Camera& camera = *engine::Camera::main();
    const engine::Vec3 low = camera.ScreenToWorldPoint({0, 0, 0});
    const engine::Vec3 high =
        camera.ScreenToWorldPoint({static_cast<float>(kTabletWidth), static_cast<float>(kTabletHeight), 0});
    const std::string where = "pointer " + std::to_string(step) + " at " + Point(pointer.centre) + ", " +
                              std::to_string(2 * pointer.half.y) + " across, the view from " +
                              std::to_string(low.y) + " to " + std::to_string(high.y) + " up,";
    EXPECT_GE(pointer.centre.x - pointer.half.x, low.x - kRounding) << where << " sticks out on the left";
    EXPECT_LE(pointer.centre.x + pointer.half.x, high.x + kRounding) << where << " sticks out on the right";
    EXPECT_GE(pointer.centre.y - pointer.half.y, low.y - kRounding) << where << " sticks out at the bottom";
    EXPECT_LE(pointer.centre.y + pointer.half.y, high.y + kRounding) << where << " sticks out at the top";
  }

  static void ExpectOnMarks(int step, const Drawn& pointer, const MoveMarks& marks) {
    bool on = false;
    for (const auto& shape : marks.shapes) on = on || Inside(pointer.centre, shape);
    if (marks.target)
      on = on || std::hypot(pointer.centre.x - marks.target->x, pointer.centre.y - marks.target->y) < marks.reach;
    std::string shapes;
    for (const auto& shape : marks.shapes) shapes += " " + Point(shape.center);
    EXPECT_TRUE(on) << "pointer " << step << " at " << Point(pointer.centre) << " is not on " << marks.what
                    << " (shapes at" << shapes << ")";
  }

  void Play(const app::WalkthroughMove& move) {
    switch (move.kind) {
      case app::WalkthroughMove::Kind::Drag: Place(move.path, move.target); break;
      case app::WalkthroughMove::Kind::Tap: Tap(move.path); break;
      case app::WalkthroughMove::Kind::Rub: Rub(move.path, move.frames > 0 ? move.frames : 60); break;
      case app::WalkthroughMove::Kind::Wait: Seconds(move.seconds); break;
      case app::WalkthroughMove::Kind::Hint: HintManager::Instance()->CallHint(); break;
      case app::WalkthroughMove::Kind::Click: ADD_FAILURE() << "line " << move.line << ": a click makes no step here";
    }
  }
};

// One level per test, so that each stays short as levels are added.
TEST_P(HintPointersTest, EveryPointerShowsWholeOnATabletAndStandsOnWhatItsStepMoves) {
  const std::string& level = GetParam();
  OpenLevel(level, {}, kTabletWidth, kTabletHeight);
  const HintManager& hints = *HintManager::Instance();
  std::map<int, bool> unmade;  // step -> whether it has a pointer and no move has made it yet
  for (int step = 1; step <= 4; ++step)
    if (hints.HasPointer(step)) unmade[step] = true;
  if (unmade.empty()) return;  // a level without hints
  // The last finger move, and the pointers and places as they were just before it: a step made
  // while the player waits afterwards (a win routine called a moment later) is that move's.
  MoveMarks marks;
  std::map<int, Drawn> before;
  int line = 0;
  for (const app::WalkthroughMove& move : app::ReadWalkthrough(MARBLE_GAME_DATA_DIR, "levels/" + level)) {
    if (move.kind != app::WalkthroughMove::Kind::Wait && move.kind != app::WalkthroughMove::Kind::Hint) {
      marks = MarksOf(move);
      for (const auto& [step, open] : unmade) before[step] = *PointerNow(step);
      line = move.line;
    }
    const std::array<bool, 4> wasOpen = OpenSteps(hints);
    Play(move);
    const std::array<bool, 4> nowOpen = OpenSteps(hints);
    for (auto& [step, open] : unmade) {
      if (!open || !wasOpen[step - 1] || nowOpen[step - 1]) continue;
      SCOPED_TRACE("step " + std::to_string(step) + ", made by line " + std::to_string(line));
      open = false;
      if (line == 0) {
        ADD_FAILURE() << "the step is made before the first move";
        continue;
      }
      ExpectInView(step, before[step]);
      ExpectOnMarks(step, before[step], marks);
    }
  }
  // A step no move makes (a level whose last piece clears an earlier step again) keeps its
  // pointer up to the end: it must still show whole.
  for (const auto& [step, open] : unmade)
    if (open) ExpectInView(step, *PointerNow(step));
}

INSTANTIATE_TEST_SUITE_P(Levels, HintPointersTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace marble::testing
