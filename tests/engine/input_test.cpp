// Pointer input: which collider takes a press, drag and release, and the main camera's
// screen/world conversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/engine/world_fixture.h"

namespace marble {
namespace {

using testing::Journal;

// Each callback writes one line to the shared journal, which the tests read back as object name,
// colon, step, such as "A:down". Comparing the whole list therefore checks who took the press, the
// order of the steps and that nobody else heard anything.
class PointerProbe : public Component {
 public:
  void OnMouseDown() override { testing::Note(*this, "down"); }
  void OnMouseDrag() override { testing::Note(*this, "drag"); }
  void OnMouseUp() override { testing::Note(*this, "up"); }
};
MARBLE_COMPONENT(PointerProbe)

using Lines = std::vector<std::string>;

// A 2x2 box at (x, 0, z) with a probe; `order` gives it a sprite with that sorting order.
std::string Piece(const std::string& name, float x, float z, const std::string& order = "",
                  const std::string& objectKeys = "", const std::string& colliderKeys = "") {
  // The extra keys are pasted in as raw text, so colliderKeys and objectKeys must each begin with
  // a comma. colliderKeys lands beside "fields" in the collider's own entry, while objectKeys
  // lands on the object itself.
  std::string components = R"({"type": "BoxCollider2D", "fields": {"size": [2, 2]})" + colliderKeys + "}";
  // An empty order leaves the SpriteRenderer out altogether, which is a different scene from order
  // "0". The text goes in unquoted, so it has to be a number.
  if (!order.empty()) components += R"(, {"type": "SpriteRenderer", "fields": {"sortingOrder": )" + order + "}}";
  components += R"(, {"type": "PointerProbe"})";
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) + "]" +
         objectKeys + R"(, "components": [)" + components + "]}";
}

class InputTest : public testing::WorldFixture {
 protected:
  // The camera comes first because presses aim through it. The pieces must not be empty, or the
  // list would end in a comma.
  void OpenPieces(const std::string& pieces) { OpenWorld(testing::MainCameraObject() + ", " + pieces); }
};

TEST_F(InputTest, PressGoesToTheTopmostColliderByDrawingOrderThenDepth) {
  struct Case {
    const char* what;
    std::string pieces;
    const char* taker;
  };
  // Both boxes cover the pressed point in every row, so only the ranking can decide. The camera
  // stands at z = -10, which makes a lower z nearer: z = -1 is 9 units away and z = 0 is 10. Pairs
  // are also listed in swapped order so that place in the scene cannot explain the winner. In the
  // last row A has no renderer and counts as 0, which beats B's -1 although B is nearer.
  const Case cases[] = {
      {"higher sorting order", Piece("A", 0, 0, "1") + ", " + Piece("B", 0, 0, "2"), "B"},
      {"higher sorting order listed first", Piece("A", 0, 0, "2") + ", " + Piece("B", 0, 0, "1"), "A"},
      {"order beats depth", Piece("A", 0, -5, "0") + ", " + Piece("B", 0, 5, "1"), "B"},
      {"same order, nearer the camera", Piece("A", 0, 0, "3") + ", " + Piece("B", 0, -1, "3"), "B"},
      {"same order, nearer listed first", Piece("A", 0, -1, "3") + ", " + Piece("B", 0, 0, "3"), "A"},
      {"no renderer draws at order 0", Piece("A", 0, 0) + ", " + Piece("B", 0, -2, "-1"), "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole journal is compared below, so lines from the row before must be gone.
    Journal().clear();
    OpenPieces(c.pieces);
    Press({0.5f, 0.5f});
    Release({0.5f, 0.5f});
    EXPECT_EQ(Journal(), (Lines{std::string(c.taker) + ":down", std::string(c.taker) + ":up"}));
  }
}

TEST_F(InputTest, PressOutsideEveryColliderReachesNothing) {
  OpenPieces(Piece("A", 0, 0));
  Press({1.2f, 0});  // just past the box's edge at x = 1
  // Held frames with no taker: a stray drag would show up in the journal.
  Frames(2);
  // The finger lifts over the box, yet A hears no "up", because it never took the press.
  Release({0, 0});
  EXPECT_TRUE(Journal().empty());
  Press({1.0f, -1.0f});  // the corner belongs to the box
  EXPECT_EQ(Journal(), (Lines{"A:down"}));
}

TEST_F(InputTest, InactiveObjectsAndDisabledCollidersTakeNoPress) {
  struct Case {
    const char* what;
    std::string front;
    Lines seen;
  };
  const Case cases[] = {
      {"inactive object", Piece("Front", 0, -1, "5", R"(, "active": false)"), {"Back:down"}},
      {"disabled collider", Piece("Front", 0, -1, "5", "", R"(, "enabled": false)"), {"Back:down"}},
      {"inactive parent",
       R"({"name": "Holder", "active": false, "children": [)" + Piece("Front", 0, -1, "5") + "]}",
       {"Back:down"}},
      // The collider still takes the press; its disabled behaviour just does not hear it.
      {"disabled behaviour",
       R"({"name": "Front", "position": [0, 0, -1], "components": [{"type": "BoxCollider2D"},
         {"type": "SpriteRenderer", "fields": {"sortingOrder": 5}}, {"type": "PointerProbe", "enabled": false}]})",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Journal().clear();
    // Front wins on both order (5 against 0) and depth, so "Back:down" can only mean that Front
    // was passed over. In the last row the journal stays empty, which shows the press was taken by
    // Front and did not fall through to Back.
    OpenPieces(Piece("Back", 0, 0, "0") + ", " + c.front);
    Press({0, 0});
    EXPECT_EQ(Journal(), c.seen);
    // Ends the press before the next row. Any "up" this adds comes after the comparison and is
    // cleared at the top of the loop.
    Release({0, 0});
  }
}

TEST_F(InputTest, DragGoesToThePressedObjectEveryHeldFrameMovedOrNot) {
  OpenPieces(Piece("A", -2, 0) + ", " + Piece("B", 2, 0));
  Press({-2, 0});
  EXPECT_EQ(Journal(), (Lines{"A:down"})) << "no drag in the frame of the press";
  Frames(2);             // held still
  MoveTo({2, 0});        // over B now
  MoveTo({-5, 4});       // over nothing
  Release({2, 0});       // lifted over B
  Frames(2);
  // Four drags: two from the still frames and one from each move. The frame of the release gives
  // "up" in place of a drag, and it goes to A although the finger is over B.
  EXPECT_EQ(Journal(), (Lines{"A:down", "A:drag", "A:drag", "A:drag", "A:drag", "A:up"}));
}

TEST_F(InputTest, PressAndReleaseInOneFrameGiveNoDrag) {
  OpenPieces(Piece("A", 0, 0));
  // Calls the game directly because the Press helper runs a frame of its own, which would split
  // the press from the release.
  game->PointerDown(ScreenPoint({0, 0}));
  game->PointerUp(ScreenPoint({0, 0}));
  Frames(3);
  EXPECT_EQ(Journal(), (Lines{"A:down", "A:up"}));
}

TEST_F(InputTest, SecondPressWhileHeldIsIgnored) {
  OpenPieces(Piece("A", -2, 0) + ", " + Piece("B", 2, 0));
  Press({-2, 0});
  // The frame run by this press still counts as a held frame for A, hence the single drag. The
  // release then ends A's press, and B hears nothing at all.
  Press({2, 0});
  Release({2, 0});
  EXPECT_EQ(Journal(), (Lines{"A:down", "A:drag", "A:up"}));
}

TEST_F(InputTest, PressedObjectThatTurnsInactiveGetsNoFurtherSteps) {
  OpenPieces(Piece("A", 0, 0));
  Press({0, 0});
  // Turning A inactive silences both the drags of the held frames and the final "up".
  ObjectAt("A").SetActive(false);
  Frames(2);
  Release({0, 0});
  EXPECT_EQ(Journal(), (Lines{"A:down"}));
}

TEST_F(InputTest, PressOnAnObjectMovedUnderTheFingerFindsItWhereItIsNow) {
  OpenPieces(Piece("A", 0, 0));
  // The box now covers 2 to 4 on both axes. No frame is run before the next press, so the lookup
  // has to use the new position at once.
  ObjectAt("A").transform().SetPosition({3, 3, 0});
  Press({0, 0});
  Release({0, 0});
  Press({3, 3});
  EXPECT_EQ(Journal(), (Lines{"A:down"}));
}

// ---- the main camera --------------------------------------------------------------------------

// Leaving the app mid-drag: the press ends where the finger was last seen, and the next press works.
TEST_F(InputTest, LosingFocusWhileHeldReleasesThePress) {
  OpenPieces(Piece("A", -2, 0) + ", " + Piece("B", 2, 0));
  Press({-2, 0});
  MoveTo({0, 3});
  // No PointerUp is sent for the first press, so A's "up" has to come from the loss of focus. Were
  // the press still held, the one on B would be ignored as a second press.
  game->SetFocus(false);
  Frames(1);
  game->SetFocus(true);
  Press({2, 0});
  Release({2, 0});
  EXPECT_EQ(Journal(), (Lines{"A:down", "A:drag", "A:up", "B:down", "B:up"}));
}

class CameraTest : public testing::WorldFixture {
 protected:
  // Looks the camera up on each call, so tests can switch cameras in between, and throws on null
  // so that a missing camera fails the test with a message.
  Camera& main() {
    Camera* camera = Camera::main();
    if (!camera) throw std::runtime_error("no main camera");
    return *camera;
  }
};

// The same tolerance serves world points, in units, and screen points, in pixels.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

TEST_F(CameraTest, PortraitScreenWorkedValues) {
  // 1080 x 1920 with a half height of 5 units: half width 5 * 1080 / 1920 = 2.8125 units.
  struct Case {
    Vec3 screen, world;
  };
  OpenWorld(testing::MainCameraObject());
  ASSERT_EQ(Screen::width(), 1080);
  ASSERT_EQ(Screen::height(), 1920);
  // Screen y counts up from the bottom, and screen z is the distance in front of the camera, so 10
  // lands on world z = 0 and 0 on the camera's own z = -10. For (270, 1440), a quarter of the
  // width gives -2.8125 + 5.625 / 4 = -1.40625 and three quarters of the height gives -5 + 7.5 =
  // 2.5.
  for (const Case c : {Case{{0, 0, 10}, {-2.8125f, -5, 0}}, Case{{1080, 1920, 10}, {2.8125f, 5, 0}},
                       Case{{540, 960, 10}, {0, 0, 0}}, Case{{270, 1440, 10}, {-1.40625f, 2.5f, 0}},
                       Case{{1080, 0, 0}, {2.8125f, -5, -10}}}) {
    ExpectNear(main().ScreenToWorldPoint(c.screen), c.world);
    ExpectNear(main().WorldToScreenPoint(c.world), c.screen);
  }
}

TEST_F(CameraTest, MovedAndZoomedCameraWorkedValues) {
  // Half height 2.5 gives half width 2.5 * 1080 / 1920 = 1.40625. The bottom right corner is then
  // (3 + 1.40625, -2 - 2.5) = (4.40625, -4.5).
  OpenWorld(testing::MainCameraObject("[3, -2, -10]", 2.5f));
  ExpectNear(main().ScreenToWorldPoint({540, 960, 10}), {3, -2, 0});
  ExpectNear(main().ScreenToWorldPoint({0, 1920, 10}), {3 - 1.40625f, 0.5f, 0});
  ExpectNear(main().WorldToScreenPoint({4.40625f, -4.5f, 0}), {1080, 0, 10});
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
  OpenWorld(testing::MainCameraObject("[1.5, 7, -10]", 6));
  for (const auto& size : {std::pair{1080, 1920}, std::pair{720, 1280}, std::pair{1920, 1080}}) {
    game->SetScreenSize(size.first, size.second);
    // The point (100, -40) lies far outside the view, so the conversion must not clamp to the
    // screen.
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{-3.25f, 11.5f, 2}, Vec3{100, -40, 0}}) {
      ExpectNear(main().ScreenToWorldPoint(main().WorldToScreenPoint(world)), world);
    }
    for (Vec3 screen : {Vec3{0, 0, 10}, Vec3{17, 1003, 3}, Vec3{float(size.first), float(size.second), 10}}) {
      ExpectNear(main().WorldToScreenPoint(main().ScreenToWorldPoint(screen)), screen);
    }
  }
}

TEST_F(CameraTest, MainCameraIsTheFirstActiveOneTaggedMainCamera) {
  OpenWorld(R"({"name": "Plain", "components": [{"type": "Camera"}]},
    {"name": "Off", "tag": "MainCamera", "active": false, "components": [{"type": "Camera"}]},
    {"name": "Disabled", "tag": "MainCamera", "components": [{"type": "Camera", "enabled": false}]},
    {"name": "First", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Second", "tag": "MainCamera", "components": [{"type": "Camera"}]})");
  // The three objects listed earlier each miss one condition: the tag, an active object or an
  // enabled camera.
  EXPECT_EQ(&main(), &Get<Camera>("First"));
  ObjectAt("First").SetActive(false);
  EXPECT_EQ(&main(), &Get<Camera>("Second"));
  Get<Camera>("Second").set_enabled(false);
  EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is never the main one";
}

TEST_F(CameraTest, PressesAimThroughTheMainCamera) {
  // The view is centred on x = 10, so the centre pixel hits Far. Home sits at the world origin and
  // would take the press if the camera's position were left out.
  OpenWorld(testing::MainCameraObject("[10, 0, -10]") + ", " + Piece("Far", 10, 0) + ", " + Piece("Home", 0, 0));
  game->PointerDown({540, 960});  // the screen's centre sees the camera's position
  game->PointerUp({540, 960});
  Frames(1);
  EXPECT_EQ(Journal(), (Lines{"Far:down", "Far:up"}));
}

TEST_F(CameraTest, WithoutAMainCameraPressesReachNothing) {
  // A lies at the world origin, but the only camera has no tag and does not stand in for a main
  // one.
  OpenWorld(R"({"name": "Eye", "components": [{"type": "Camera"}]}, )" + Piece("A", 0, 0));
  game->PointerDown({540, 960});
  game->PointerUp({540, 960});
  Frames(2);
  EXPECT_TRUE(Journal().empty());
}

}  // namespace
}  // namespace marble
