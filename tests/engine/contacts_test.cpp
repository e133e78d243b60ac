// 2D contacts: the contact step on both sides when two colliders start touching.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/engine/world_fixture.h"

namespace marble {
namespace {

using testing::Journal;
using Lines = std::vector<std::string>;

// Writes "Self:collision:OtherTag" or "Self:trigger:OtherTag".
class ContactProbe : public Component {
 public:
  // The tag is read from the object that holds the touching collider, not from the one that holds
  // the body. A touched child shape therefore reports the child's tag.
  void OnCollisionEnter2D(Collider2D& other) override { testing::Note(*this, "collision:" + other.gameObject().tag()); }
  void OnTriggerEnter2D(Collider2D& other) override { testing::Note(*this, "trigger:" + other.gameObject().tag()); }
};
MARBLE_COMPONENT(ContactProbe)

class ContactsTest : public testing::WorldFixture {
 protected:
  // One frame that holds exactly one contact step (0.02 s of game time).
  void Step(int count = 1) {
    // Each count is a frame of its own, so Step(5) gives the engine five chances to report a
    // contact instead of one long frame.
    for (int i = 0; i < count; ++i) game->RunFrame(0.02);
  }

  // Sets the world position outright. Nothing is written to the journal until a later contact step
  // compares this place with the last one it saw.
  void MoveBall(float x, float y = 0) { ObjectAt("Ball").transform().SetPosition({x, y, 0}); }

  // A ball that starts well away from a wall at the origin.
  void OpenBallAndWall(const std::string& ballParts, const std::string& wallParts,
                       const std::string& ballShape = "CircleCollider2D", const std::string& wallShape = "BoxCollider2D") {
    // The extra parts are spliced in right after the probe's entry, so a non-empty one must begin
    // with a comma, as kBody does. The shape names go between quotes and must be plain component
    // type names.
    OpenWorld(R"({"name": "Ball", "tag": "Ball", "position": [-5, 0, 0], "components": [
        {"type": ")" + ballShape + R"("}, {"type": "ContactProbe"})" + ballParts + R"(]},
      {"name": "Wall", "tag": "Wall", "components": [
        {"type": ")" + wallShape + R"("}, {"type": "ContactProbe"})" + wallParts + "]}");
    // This step runs with the shapes apart: the ball spans -5.5 to -4.5 and the wall -0.5 to 0.5.
    // It also fixes -5 as the place from which the next move is swept.
    Step();
  }
};

constexpr const char* kBody = R"(, {"type": "Rigidbody2D"})";

TEST_F(ContactsTest, BothSidesGetTheContactStepWithTheOthersTag) {
  struct Case {
    const char* what;
    std::string ball, wall;
    Lines seen;
  };
  const Case cases[] = {
      {"solid ball body", kBody, "", {"Ball:collision:Wall", "Wall:collision:Ball"}},
      {"solid wall body", "", kBody, {"Ball:collision:Wall", "Wall:collision:Ball"}},
      {"two bodies", kBody, kBody, {"Ball:collision:Wall", "Wall:collision:Ball"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The journal is shared by all rounds of the loop, so lines left by the previous case would
    // otherwise be counted in this one.
    Journal().clear();
    OpenBallAndWall(c.ball, c.wall);
    EXPECT_TRUE(Journal().empty()) << "apart";
    // At 0.9 the ball's left edge is at 0.4, which is 0.1 inside the wall's right edge at 0.5.
    MoveBall(0.9f);
    Step();
    std::vector<std::string> seen = Journal();
    // Sorting removes the order in which the two sides were called, so the test fixes only who
    // heard what and how often.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, c.seen);
  }
}

TEST_F(ContactsTest, TriggerAreaOnEitherSideGivesTheTriggerStep) {
  struct Case {
    const char* what;
    const char* ballKeys;
    const char* wallKeys;
  };
  // The keys go inside the collider's "fields" braces, so an empty string leaves a plain solid
  // collider. The body is on the ball in all three cases; only the trigger flag changes sides.
  for (const Case c : {Case{"trigger wall", "", R"("isTrigger": true)"}, Case{"trigger ball", R"("isTrigger": true)", ""},
                       Case{"both triggers", R"("isTrigger": true)", R"("isTrigger": true)"}}) {
    SCOPED_TRACE(c.what);
    Journal().clear();
    OpenWorld(R"({"name": "Ball", "tag": "Ball", "position": [-5, 0, 0], "components": [
        {"type": "CircleCollider2D", "fields": {)" + std::string(c.ballKeys) + R"(}}, {"type": "Rigidbody2D"},
        {"type": "ContactProbe"}]},
      {"name": "Wall", "tag": "Wall", "components": [
        {"type": "BoxCollider2D", "fields": {)" + std::string(c.wallKeys) + R"(}}, {"type": "ContactProbe"}]})");
    Step();
    MoveBall(0);
    Step();
    std::vector<std::string> seen = Journal();
    std::sort(seen.begin(), seen.end());
    // The whole list is compared, so a collision line written next to the trigger lines would fail
    // the test too.
    EXPECT_EQ(seen, (Lines{"Ball:trigger:Wall", "Wall:trigger:Ball"}));
  }
}

TEST_F(ContactsTest, WithoutABodyOnEitherSideThereIsNoContact) {
  OpenBallAndWall("", "");
  MoveBall(0);
  // Five steps with the ball right on the wall show that the overlap is not merely reported late.
  Step(5);
  EXPECT_TRUE(Journal().empty());
  ObjectAt("Ball").AddComponent<Rigidbody2D>();  // the overlap becomes a contact once one side is a body
  Step();
  std::vector<std::string> seen = Journal();
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (Lines{"Ball:collision:Wall", "Wall:collision:Ball"}));
}

TEST_F(ContactsTest, BodyOnAParentCountsForItsChildsCollider) {
  // Ball has no position of its own, so it sits exactly where Cart is, and moving Cart to the
  // origin puts it on the wall. Cart carries no probe and can add no line.
  OpenWorld(R"({"name": "Cart", "position": [-5, 0, 0], "components": [{"type": "Rigidbody2D"}], "children": [
      {"name": "Ball", "tag": "Ball", "components": [{"type": "CircleCollider2D"}, {"type": "ContactProbe"}]}]},
    {"name": "Wall", "tag": "Wall", "components": [{"type": "BoxCollider2D"}, {"type": "ContactProbe"}]})");
  Step();
  ObjectAt("Cart").transform().SetPosition({0, 0, 0});
  Step();
  std::vector<std::string> seen = Journal();
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (Lines{"Ball:collision:Wall", "Wall:collision:Ball"}));
}

TEST_F(ContactsTest, ShapesOfOneBodyNeverTouchEachOther) {
  // With Cart at -5 its box spans -5.5 to -4.5. Front, at -4, reaches left to -4.5 and Back, at
  // -6, reaches right to -5.5, so both wheels touch the box edge, while Hub lies wholly inside
  // Back.
  OpenWorld(R"({"name": "Cart", "position": [-5, 0, 0], "components": [{"type": "Rigidbody2D"},
        {"type": "BoxCollider2D"}, {"type": "ContactProbe"}], "children": [
      {"name": "Front", "tag": "Wheel", "position": [1, 0, 0], "components": [{"type": "CircleCollider2D"},
        {"type": "ContactProbe"}]},
      {"name": "Back", "tag": "Wheel", "position": [-1, 0, 0], "components": [{"type": "CircleCollider2D"},
        {"type": "ContactProbe"}], "children": [
        {"name": "Hub", "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.2}}, {"type": "ContactProbe"}]}]}]},
    {"name": "Wall", "tag": "Wall", "position": [5, 0, 0], "components": [{"type": "BoxCollider2D"}, {"type": "ContactProbe"}]})");
  Step(3);
  EXPECT_TRUE(Journal().empty()) << "the cart's own shapes overlap from the start";
  // At -3.2 the wall's left edge is at -3.7, which is 0.2 inside Front's right edge at -3.5 and
  // still 0.8 away from the cart's box. Coming from 5, it meets nothing else on its way.
  ObjectAt("Wall").transform().SetPosition({-3.2f, 0, 0});  // on the front wheel only
  Step();
  std::vector<std::string> seen = Journal();
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (Lines{"Front:collision:Wall", "Wall:collision:Wheel"}));
  // A body of its own inside the cart makes its shapes another body's.
  Journal().clear();
  // Hub now belongs to another body than Back, so their old overlap starts a contact. The cart's
  // box stays silent because Hub ends at -5.8, short of the box edge at -5.5. Front and the wall
  // were already touching and add no new line.
  ObjectAt("Cart/Back/Hub").AddComponent<Rigidbody2D>();
  Step();
  seen = Journal();
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (Lines{"Back:collision:Untagged", "Hub:collision:Wheel"}));
}

TEST_F(ContactsTest, OncePerStartOfTouchingAndAgainAfterSeparating) {
  OpenBallAndWall(kBody, "");
  MoveBall(0.5f);
  Step(4);  // staying together
  // One start of touching writes two lines, one for each probe, so the sizes below count starts in
  // pairs.
  EXPECT_EQ(Journal().size(), 2u);
  MoveBall(0.2f);  // still touching, moved
  Step(2);
  EXPECT_EQ(Journal().size(), 2u);
  MoveBall(5);
  Step(2);
  EXPECT_EQ(Journal().size(), 2u) << "separating has no step of its own here";
  // Coming back from 5, the ball passes through the wall and comes to rest overlapping it at -0.5.
  // That is still a single start, hence 4 lines in total and not 6.
  MoveBall(-0.5f);
  Step(3);
  EXPECT_EQ(Journal().size(), 4u);
}

TEST_F(ContactsTest, ContactsRunInFixedStepsOfGameTime) {
  OpenBallAndWall(kBody, "");
  MoveBall(0);
  game->RunFrame(0.01);  // half a step: not yet
  EXPECT_TRUE(Journal().empty());
  game->RunFrame(0.01);
  EXPECT_EQ(Journal().size(), 2u);
  // Touching and parting again between two steps goes unseen.
  MoveBall(5);
  Step();
  MoveBall(0);
  // The ball is on the wall only for this 0.005 s. With the next 0.005 s that makes half a step,
  // so the following contact step finds the ball at 5 again, where the step before it left the
  // ball.
  game->RunFrame(0.005);
  MoveBall(5);
  game->RunFrame(0.005);
  Step();
  EXPECT_EQ(Journal().size(), 2u);
}

// A dragged piece can cross a whole shape between two steps; its way is swept, not just its ends.
TEST_F(ContactsTest, AMoveAcrossAShapeWithinOneStepTouchesItOnTheWay) {
  struct Case {
    const char* what;
    Vec2 from, to;
    bool touches;
  };
  // With radius 0.1, the pass above has its lowest edge at 1.1, clear of the wall's top at 0.5.
  // The short move ends with its right edge at -0.55, just before the wall's left edge at -0.5.
  // The diagonal runs through (-0.5, 0) and (0, -0.5), so it cuts the corner.
  const Case cases[] = {
      {"straight through the wall", {-5, 0}, {5, 0}, true},
      {"diagonally over a corner", {-3, 2.5f}, {2.5f, -3}, true},
      {"past it, above", {-5, 1.2f}, {5, 1.2f}, false},
      {"fast, but stopping short of it", {-5, 0}, {-0.65f, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Journal().clear();
    // A small ball: radius 0.1 against a wall 1 wide, crossed 10 units in one step.
    OpenBallAndWall(R"(, {"type": "Rigidbody2D"})", "");
    Get<CircleCollider2D>("Ball").radius = 0.1f;
    MoveBall(c.from.x, c.from.y);
    // This step makes `from` the start of the sweep. Without it the way would begin at the opening
    // place of -5 and the case would test another line.
    Step();
    Journal().clear();
    MoveBall(c.to.x, c.to.y);
    Step();
    std::vector<std::string> seen = Journal();
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (c.touches ? Lines{"Ball:collision:Wall", "Wall:collision:Ball"} : Lines{}));
  }
  // A shape shown somewhere else has no way behind it: it was not there to cross anything.
  Journal().clear();
  OpenBallAndWall(kBody, "");
  ObjectAt("Ball").SetActive(false);
  Step();
  // The straight way from -5 to 5 would cross the wall, so an empty journal shows that the old
  // place was dropped while the ball was hidden.
  MoveBall(5);
  ObjectAt("Ball").SetActive(true);
  Step(2);
  EXPECT_TRUE(Journal().empty());
}

TEST_F(ContactsTest, InactiveObjectsAndDisabledCollidersDoNotTouch) {
  OpenBallAndWall(kBody, "");
  Get<BoxCollider2D>("Wall").set_enabled(false);
  MoveBall(0);
  Step(2);
  EXPECT_TRUE(Journal().empty());
  Get<BoxCollider2D>("Wall").set_enabled(true);  // already overlapping: that starts a contact
  Step();
  EXPECT_EQ(Journal().size(), 2u);

  ObjectAt("Wall").SetActive(false);
  // The step between hiding and showing is what lets the engine see the wall gone and end the
  // contact. The ball never moves here.
  Step();
  ObjectAt("Wall").SetActive(true);
  Step();
  EXPECT_EQ(Journal().size(), 4u) << "a shape back from being hidden starts touching anew";
}

TEST_F(ContactsTest, DisabledProbeHearsNothingButTheOtherSideDoes) {
  OpenBallAndWall(kBody, "");
  // Only the probe is switched off. The wall's collider stays enabled, so the contact still
  // happens and the ball's side is told.
  Get<ContactProbe>("Wall").set_enabled(false);
  MoveBall(0);
  Step();
  EXPECT_EQ(Journal(), (Lines{"Ball:collision:Wall"}));
}

TEST_F(ContactsTest, ShapesTouchAtTheirEdgesAndFollowScale) {
  struct Case {
    const char* what;
    const char* ballShape;
    const char* wallShape;
    Vec3 ballScale;
    float x;
    bool touches;
  };
  // Circle radius 0.5 and box size 1 unless scaled.
  const Case cases[] = {
      {"circle meets box edge", "CircleCollider2D", "BoxCollider2D", {1, 1, 1}, 1.0f, true},
      {"circle short of box", "CircleCollider2D", "BoxCollider2D", {1, 1, 1}, 1.05f, false},
      {"circle overlaps box", "CircleCollider2D", "BoxCollider2D", {1, 1, 1}, 0.9f, true},
      {"two circles meet", "CircleCollider2D", "CircleCollider2D", {1, 1, 1}, 1.0f, true},
      {"two circles apart", "CircleCollider2D", "CircleCollider2D", {1, 1, 1}, 1.1f, false},
      {"two boxes meet", "BoxCollider2D", "BoxCollider2D", {1, 1, 1}, 1.0f, true},
      {"two boxes apart", "BoxCollider2D", "BoxCollider2D", {1, 1, 1}, 1.1f, false},
      {"scaled circle reaches", "CircleCollider2D", "BoxCollider2D", {3, 3, 1}, 1.9f, true},
      {"scaled box reaches", "BoxCollider2D", "BoxCollider2D", {3, 1, 1}, 1.9f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Journal().clear();
    OpenBallAndWall(kBody, "", c.ballShape, c.wallShape);
    ObjectAt("Ball").transform().SetLocalScale(c.ballScale);
    MoveBall(5);  // round to the side it meets (crossing the wall), so its last way does not cross it
    Step(2);
    // Drops the lines written by crossing the wall, so the count below belongs to the last move
    // alone.
    Journal().clear();
    MoveBall(c.x);
    Step();
    EXPECT_EQ(Journal().size(), c.touches ? 2u : 0u);
  }
  // Off the box's corner diagonally: inside the bounding square, outside the circle.
  Journal().clear();
  OpenBallAndWall(kBody, "");
  MoveBall(5, 5);
  Step(2);
  Journal().clear();
  // The wall's corner is at (0.5, 0.5), so the ball's centre is 0.4 away on both axes, about 0.57
  // in a straight line and more than the radius of 0.5. A test by bounding squares would see an
  // overlap from 0.4 to 0.5.
  MoveBall(0.9f, 0.9f);
  Step();
  EXPECT_TRUE(Journal().empty());
}

}  // namespace
}  // namespace marble
