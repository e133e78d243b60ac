// The mechanic every level piece shares, on a plain two-piece level: either piece fits its own
// target, and the level is won when both are placed.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Nudge : public LevelPiece<Nudge> {
 public:
  Script script() const { return {.goal = {2, {winNow}}}; }
};
MARBLE_LEVEL(Nudge)

constexpr const char* kNudgeLevel = R"({"template": {"name": "Nudge", "children": [
  {"name": "SpotA", "id": "spotA", "position": [1, 2, -1]},
  {"name": "SpotB", "id": "spotB", "position": [-2, 1, -0.7]},
  {"name": "A", "id": "a", "position": [3, -4, -1], "components": [
    {"type": "SpriteRenderer", "fields": {"sprite": "sprites/a", "sortingOrder": 10}},
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Nudge", "fields": {"obj": "a", "objFit": "spotA", "dis": 0.5, "sprite": "a", "layerDown": 10, "layerUp": 25}}]},
  {"name": "B", "id": "b", "position": [-3, -4, -1], "components": [
    {"type": "SpriteRenderer", "fields": {"sprite": "sprites/b", "sortingOrder": 10}},
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Nudge", "fields": {"obj": "b", "objFit": "spotB", "dis": 0.5, "sprite": "b", "layerDown": 10, "layerUp": 25}}]}
]}})";

class DragPieceTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    data.Write("levels/nudge.json", kNudgeLevel);
    OpenLevel("nudge");
  }
  // Puts the piece at `where` and presses and lets go there in one frame, with no drag frame in
  // between, so the release happens exactly there.
  void LetGoAt(const std::string& piece, engine::Vec3 where) {
    Part(piece).transform().SetPosition(where);
    const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(where);
    game->PointerDown({screen.x, screen.y});
    game->PointerUp({screen.x, screen.y});
    Frames(1);
  }
};

TEST_F(DragPieceTest, TheSnapDistanceIsStrictAndMeasuredInAllThreeAxes) {
  struct Case {
    const char* what;
    engine::Vec3 from;  // where A is let go, its target being at (1, 2, -1)
    bool accepted;
  };
  const Case cases[] = {
      {"exactly at the snap distance", {1.5f, 2, -1}, false},
      {"just inside it", {1.4999f, 2, -1}, true},
      {"inside it on the screen but at another depth", {1.3f, 2, -1.5f}, false},
      {"far away", {4, 4, -1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenLevel("nudge");
    LetGoAt("A", c.from);
    EXPECT_EQ(CountOf("A"), c.accepted ? 1 : 0);
    EXPECT_EQ(Piece("A").isDrag, !c.accepted);
    Seconds(0.5);
    // Home or target, the piece keeps its own depth.
    EXPECT_EQ(At("A"), (c.accepted ? engine::Vec3{1, 2, c.from.z} : engine::Vec3{3, -4, c.from.z}));
    EXPECT_EQ(Part("A").activeSelf(), !c.accepted);
  }
}

TEST_F(DragPieceTest, ALandingTakesTheTargetsXAndYAndKeepsItsOwnDepth) {
  // B's target lies 0.3 deeper than B; let go 0.0001 beside it, B lands on it exactly.
  LetGoAt("B", {-2.0001f, 1, -1});
  EXPECT_EQ(Sounds("khopVao"), 1);
  Seconds(0.5);
  EXPECT_EQ(At("B"), (engine::Vec3{-2, 1, -1}));
}

TEST_F(DragPieceTest, AGlideLastsAtMostFourTenthsOfASecondWhateverTheDistance) {
  for (const engine::Vec3 from : {engine::Vec3{1.2f, 2.1f, -1}, engine::Vec3{5, 8, -1}}) {
    OpenLevel("nudge");
    LetGoAt("A", from);  // accepted or not, it glides
    Seconds(0.4);
    Frames(1);
    const engine::Vec3 home{3, -4, -1}, target{1, 2, -1};
    EXPECT_EQ(At("A"), CountOf("A") == 1 ? target : home);
  }
}

TEST_F(DragPieceTest, ARefusedPiecePressedAgainStillGetsHomeInTime) {
  LetGoAt("A", {4, 4, -1});
  Frames(3);
  // The finger catches it mid-glide and keeps pulling it away.
  const engine::Vec3 caught = At("A");
  const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(caught);
  game->PointerDown({screen.x, screen.y});
  for (int i = 0; i < 24; ++i) {
    game->PointerMove({screen.x + 10.0f * i, screen.y});
    Frames(1);
  }
  EXPECT_EQ(At("A"), (engine::Vec3{3, -4, -1}));  // 27 frames after the release: past 0.4 s
}

TEST_F(DragPieceTest, WhileInputIsBlockedTheFingerMovesNothing) {
  const engine::Vec3 start = At("A");
  controller().isOnSetting = true;
  DragTo("A", At("SpotA"));
  EXPECT_EQ(At("A"), start);
  EXPECT_EQ(Sounds("vuotLen"), 0);

  // Held and carried onto the target, then the block comes before the finger lifts.
  controller().isOnSetting = false;
  const engine::Vec3 spot = At("SpotA");
  const engine::Vec3 s0 = engine::Camera::main()->WorldToScreenPoint(start);
  const engine::Vec3 s1 = engine::Camera::main()->WorldToScreenPoint(spot);
  game->PointerDown({s0.x, s0.y});
  Frames(1);
  game->PointerMove({s1.x, s1.y});
  Frames(1);
  EXPECT_EQ(PartComponent<engine::SpriteRenderer>("A").sortingOrder, 25);
  controller().isOnSetting = true;
  game->PointerUp({s1.x, s1.y});
  Frames(30);
  EXPECT_EQ(CountOf("A"), 0);
  EXPECT_TRUE(Piece("A").isDrag);
  EXPECT_EQ(Sounds("khopVao") + Sounds("thaXuong"), 0);
  EXPECT_LT(engine::Distance(At("A"), spot), 0.01f);  // left where the finger let go

  // Once the block ends it can be picked up from there.
  controller().isOnSetting = false;
  DragTo("A", At("SpotA"));
  EXPECT_EQ(CountOf("A"), 1);
  EXPECT_EQ(PartComponent<engine::SpriteRenderer>("A").sortingOrder, 10);
}

TEST_F(DragPieceTest, TheLastPieceWinsAndAnEarlierOneStillGlidingCountsIt) {
  LetGoAt("A", {4, 4, -1});  // refused: nothing is won yet
  Seconds(0.5);
  DragTo("A", At("SpotA"));
  Seconds(0.5);
  EXPECT_FALSE(won());
  EXPECT_EQ(CountOf("B"), 1);  // one counter for the class

  OpenLevel("nudge");
  EXPECT_EQ(CountOf("A"), 0);  // a new level starts from nothing
  // Both let go near their targets, the second before the first arrives.
  LetGoAt("A", {1.3f, 2, -1});
  LetGoAt("B", {-2.3f, 1, -1});
  EXPECT_EQ(CountOf("A"), 2);
  Seconds(0.5);
  EXPECT_TRUE(won());
  EXPECT_EQ(trace.Of("particles").size(), 1u);  // the win is taken once
}

TEST_F(DragPieceTest, AMissingReferenceIsReportedAndTheMomentSkipped) {
  data.Write("levels/broken.json", R"({"template": {"name": "Broken", "children": [
    {"name": "A", "id": "a", "components": [
      {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
      {"type": "Nudge", "fields": {"obj": "a", "objFit": null, "dis": 0.5}}]}]}})");
  OpenLevel("broken");
  LetGoAt("A", {0.2f, 0, 0});
  ASSERT_FALSE(Faults().empty());
  EXPECT_NE(Faults().back().find("component 'Nudge'"), std::string::npos) << Faults().back();
  EXPECT_EQ(CountOf("A"), 0);
}

}  // namespace
}  // namespace marble::testing
