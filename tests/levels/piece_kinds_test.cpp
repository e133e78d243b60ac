// The kinds of piece besides the dragged one and the tapped one, each on a plain level of its
// own: the decoy, the drag trigger, the bounded drag and the rub piece.
#include "levels/bounded_drag.h"
#include "levels/decoy_piece.h"
#include "levels/drag_trigger.h"
#include "levels/rub_piece.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

int SoundsOf(const TraceCapture& trace, const std::string& clip) {
  int n = 0;
  for (const auto& e : trace.Of("sound")) n += e["clip"] == "sounds/" + clip ? 1 : 0;
  return n;
}

// ---- the decoy -----------------------------------------------------------------------------------

class Sock : public CountedPiece<Sock, DecoyPiece> {
 public:
  static void Reflect(Reflector<Sock>& r) { ReflectDecoy(r); }
};
MARBLE_COMPONENT(Sock)

class DecoyTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    data.Write("levels/socks.json", R"({"template": {"name": "Socks", "children": [
      {"name": "Basket", "id": "basket", "position": [0, 3, 0]},
      {"name": "Sock", "id": "sock", "position": [2, -3, 0], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/sock", "sortingOrder": 4}},
        {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
        {"type": "Sock", "fields": {"obj": "sock", "sprite": "sock", "layerDown": 4, "layerUp": 30}}]}]}})");
    OpenLevel("socks");
  }
};

TEST_F(DecoyTest, EveryReleaseGlidesHomeAndCountsNothing) {
  for (const engine::Vec3 where : {At("Basket"), engine::Vec3{2.1f, -3, 0}, engine::Vec3{-4, 4, 0}}) {
    DragTo("Sock", where);
    Seconds(0.5);
    EXPECT_EQ(At("Sock"), (engine::Vec3{2, -3, 0}));
    EXPECT_TRUE(Script("Sock").isDrag);
    EXPECT_TRUE(Part("Sock").activeSelf());
  }
  EXPECT_EQ(SoundsOf(trace, "vuotLen"), 3);
  EXPECT_EQ(SoundsOf(trace, "thaXuong"), 3);
  EXPECT_EQ(SoundsOf(trace, "khopVao"), 0);
  EXPECT_EQ(CountOf("Sock"), 0);
  EXPECT_FALSE(won());
  // No target, no hint manager: lint asks for neither.
  LevelNeeds needs;
  Script("Sock").DescribeNeeds(needs);
  EXPECT_TRUE(needs.problems().empty()) << needs.problems().front();
}

// ---- the drag trigger ----------------------------------------------------------------------------

// A peg to put in first; then dragging the curtain opens the window, and counts as the peg's
// class's second step.
class Hook : public LevelPiece<Hook> {
 public:
  static void Reflect(Reflector<Hook>& r) { ReflectPiece(r); }

 protected:
  bool UsesSortingRaise() const override { return false; }
};
MARBLE_COMPONENT(Hook)

class Curtain : public CountedPiece<Curtain, DragTrigger> {
 public:
  static void Reflect(Reflector<Curtain>& r) { ReflectTrigger(r); r.field("window", &Curtain::window); }

 protected:
  bool TouchOpen() const override { return Hook::count == 1; }
  void Fired() override {
    window->SetActive(true);
    Hook::count += 1;
  }

 private:
  Ref<GameObject> window;
};
MARBLE_COMPONENT(Curtain)

class DragTriggerTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    data.Write("levels/curtain.json", R"({"template": {"name": "Room", "children": [
      {"name": "Window", "id": "window", "active": false},
      {"name": "Nail", "id": "nail", "position": [-3, 3, 0]},
      {"name": "Hook", "id": "hook", "position": [-3, -3, 0], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
        {"type": "Hook", "fields": {"obj": "hook", "objFit": "nail"}}]},
      {"name": "Curtain", "id": "curtain", "position": [2, 1, 0], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [2, 3]}},
        {"type": "Curtain", "fields": {"window": "window"}}]}]}})");
    OpenLevel("curtain");
  }
};

TEST_F(DragTriggerTest, TheFirstDragFrameFiresOnceWhenTheGateIsOpen) {
  const engine::Vec3 place = At("Curtain");
  Rub("Curtain", 4);  // the gate: the hook is not in yet
  EXPECT_FALSE(Part("Window").activeSelf());
  EXPECT_TRUE(Script("Curtain").isDrag);

  Drag("Hook", "Nail");
  Seconds(0.5);
  Tap("Curtain");  // a press and a release alone do nothing
  controller().isOnSetting = true;
  Rub("Curtain", 4);
  controller().isOnSetting = false;
  EXPECT_FALSE(Part("Window").activeSelf());

  Rub("Curtain", 4);
  EXPECT_TRUE(Part("Window").activeSelf());
  EXPECT_EQ(CountOf("Hook"), 2);
  EXPECT_FALSE(Script("Curtain").isDrag);
  EXPECT_EQ(At("Curtain"), place);  // it does not follow the finger
  EXPECT_EQ(SoundsOf(trace, "vuotLen"), 1);  // the hook's; the curtain is silent

  Hook::count = 1;  // even with its gate open again, it fired once
  Rub("Curtain", 4);
  EXPECT_EQ(CountOf("Hook"), 1);
}

// ---- the bounded drag ----------------------------------------------------------------------------

class Kite : public CountedPiece<Kite, BoundedDrag> {
 public:
  static void Reflect(Reflector<Kite>& r) { ReflectBounded(r); r.field("sun", &Kite::sun); }

 protected:
  std::string_view GoalTag() const override { return "cloud"; }
  void Reached() override {
    sun->SetActive(true);
    WinNow();
  }

 private:
  Ref<GameObject> sun;
};
MARBLE_COMPONENT(Kite)

class BoundedDragTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    // A small kite and a small cloud far apart, a bird on the way to the side.
    data.Write("levels/kite.json", R"({"template": {"name": "Sky", "children": [
      {"name": "Sun", "id": "sun", "active": false},
      {"name": "Cloud", "tag": "cloud", "position": [0, 3, 0], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [0.3, 0.3], "isTrigger": true}}]},
      {"name": "Bird", "tag": "bird", "position": [1.5, -1, 0], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [0.5, 0.5], "isTrigger": true}}]},
      {"name": "Kite", "position": [0, -3, 0.5], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [0.3, 0.3]}}, {"type": "Rigidbody2D"},
        {"type": "Kite", "fields": {"minX": -2, "maxX": 2, "minY": -4, "maxY": 4, "sun": "sun"}}]}]}})");
    OpenLevel("kite");
  }
  engine::Vec2 Screen(engine::Vec3 world) const {
    const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
};

TEST_F(BoundedDragTest, ItFollowsTheFingerInsideItsRectangleAndIgnoresOtherTags) {
  DragTo("Kite", {5, -6, 0.5f});
  EXPECT_EQ(At("Kite"), (engine::Vec3{2, -4, 0.5f}));  // clamped, depth kept
  DragTo("Kite", {1.5f, -1, 0.5f});                    // onto the bird
  Seconds(0.1);
  EXPECT_LT(engine::Distance(At("Kite"), {1.5f, -1, 0.5f}), 1e-4f);
  EXPECT_FALSE(Part("Sun").activeSelf());
  EXPECT_TRUE(Script("Kite").isDrag);
}

TEST_F(BoundedDragTest, AFastDragStraightThroughTheCloudStillReachesIt) {
  // One frame from below the cloud to above it: 7 units, with a cloud 0.3 high in between.
  game->PointerDown(Screen(At("Kite")));
  Frames(1);
  game->PointerMove(Screen({0, 4, 0.5f}));
  Frames(2);
  EXPECT_TRUE(Part("Sun").activeSelf());
  EXPECT_TRUE(won());
  EXPECT_FALSE(Script("Kite").isDrag);
  // Reached, it no longer follows the finger.
  game->PointerMove(Screen({-1, 0, 0.5f}));
  Frames(2);
  game->PointerUp(Screen({-1, 0, 0.5f}));
  Frames(1);
  EXPECT_EQ(At("Kite"), (engine::Vec3{0, 4, 0.5f}));
}

// ---- the rub piece -------------------------------------------------------------------------------

// The lamp lights up on the first rub; its glow clip opens the second stage when it ends, and ten
// more rubbing frames make the genie appear.
class GenieLamp : public RubPiece {
 public:
  static void Reflect(Reflector<GenieLamp>& r) {
    ReflectRub(r);
    r.field("glow", &GenieLamp::glow).field("genie", &GenieLamp::genie);
  }

 protected:
  std::int32_t Threshold() const override { return 10; }
  void FirstRub() override { glow->Restart(); }
  void Rubbed() override {
    genie->SetActive(true);
    Invoke("WaitWin", 1);
  }

 private:
  Ref<Animator> glow;
  Ref<GameObject> genie;
};
MARBLE_COMPONENT(GenieLamp)

class RubPieceTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    data.Write("clips/test_glow.json", R"({"asset": "AnimationClip", "fields": {"duration": 0.5, "events": [
      {"time": 0.5, "path": "..", "component": "GenieLamp", "method": "CheckDrag2"}]}})");
    data.Write("levels/lamps.json", R"({"template": {"name": "Lamps", "children": [
      {"name": "Genie", "id": "genie", "active": false},
      {"name": "Old", "id": "old", "position": [-2, 0, 0], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [2, 2]}},
        {"type": "GenieLamp", "fields": {"glow": "glow", "genie": "genie"}}], "children": [
        {"name": "Glow", "id": "glow", "components": [
          {"type": "Animator", "enabled": false, "fields": {"clip": "clips/test_glow"}}]}]},
      {"name": "Worn", "id": "worn", "position": [3, 0, 0], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [2, 2]}},
        {"type": "GenieLamp", "fields": {"glow": "wornGlow", "genie": "genie", "count": 7, "isDrag2": true}}], "children": [
        {"name": "Glow", "id": "wornGlow", "components": [
          {"type": "Animator", "enabled": false, "fields": {"clip": "clips/test_glow"}}]}]}]}})");
    OpenLevel("lamps");
  }
  RubPiece& LampAt(const std::string& path) const { return PartComponent<RubPiece>(path); }
};

TEST_F(RubPieceTest, TheFirstRubStartsItsClipWhoseEndOpensTheCountingStage) {
  Rub("Old", 5);
  EXPECT_TRUE(PartComponent<Animator>("Old/Glow").isPlaying());
  EXPECT_EQ(CountOf("Old"), 0) << "the stage is not open while the clip plays";
  Seconds(0.6);
  EXPECT_TRUE(LampAt("Old").isDrag2);

  Rub("Old", 6);
  EXPECT_EQ(CountOf("Old"), 6);
  Rub("Old", 4);  // a fresh press goes on counting
  EXPECT_FALSE(Part("Genie").activeSelf());
  Rub("Old", 3);
  EXPECT_EQ(CountOf("Old"), 11);  // acted past 10, then stopped counting
  EXPECT_TRUE(Part("Genie").activeSelf());
  EXPECT_FALSE(won());
  Seconds(1.1);
  EXPECT_TRUE(won());
}

TEST_F(RubPieceTest, EachPieceCountsForItselfFromItsDataAndIsNeverReset) {
  controller().isOnSetting = true;
  Rub("Worn", 6);
  EXPECT_EQ(CountOf("Worn"), 7);
  controller().isOnSetting = false;
  Rub("Worn", 3);
  EXPECT_EQ(CountOf("Worn"), 10);
  EXPECT_EQ(CountOf("Old"), 0);
  Rub("Worn", 1);
  EXPECT_TRUE(Part("Genie").activeSelf());
}

}  // namespace
}  // namespace marble::testing
