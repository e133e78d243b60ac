// Parents, children and placement: world values from the chain of parents, and moving objects
// between parents with or without keeping where they are in the world.

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace marble::enginetest {
namespace {

::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected) {
  // The tolerance holds for each axis separately. A value that is not a number fails every
  // comparison and so ends up as a failure, not a match.
  const float tolerance = 1e-4f;
  if (std::fabs(actual.x - expected.x) < tolerance && std::fabs(actual.y - expected.y) < tolerance &&
      std::fabs(actual.z - expected.z) < tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The defaults let a case give only what differs: {{2, 3, 1}} means that position, no turn and a
// scale of 1.
struct Placement {
  Vec3 position;
  float rotation = 0;
  Vec3 scale{1, 1, 1};
};

// These are local values, so the same placement lands somewhere else in the world under another
// parent. They equal the world values only for a root.
void Place(Transform& t, const Placement& p) {
  t.SetLocalPosition(p.position);
  t.SetLocalEulerAngles({0, 0, p.rotation});
  t.SetLocalScale(p.scale);
}

class EngineHierarchyTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Open(R"([{"name": "Parent", "children": [{"name": "Child", "children": [{"name": "Grandchild"}]}]},
             {"name": "Other"}])");
  }
  // These look the object up by its path on each call, so they stop working for an object that has
  // been moved to another parent. Tests that move one take a reference to its transform first.
  Transform& parent() { return ObjectAt("Parent").transform(); }
  Transform& child() { return ObjectAt("Parent/Child").transform(); }
  Transform& grandchild() { return ObjectAt("Parent/Child/Grandchild").transform(); }
  Transform& other() { return ObjectAt("Other").transform(); }
};

TEST_F(EngineHierarchyTest, WorldPlacementFollowsTheParent) {
  struct Case {
    const char* what;
    Placement parent, child;
    Vec3 position;
    float rotation;
    Vec3 scale;
  };
  // Angles are in degrees, counterclockwise, and a child's position is scaled, then turned, then
  // moved. For "turned, scaled and moved", (1, 0) becomes (2, 0), then (0, 2), and adding (1, 1)
  // gives (1, 3). Depth is scaled as well but not turned: 1 + 2 * 3 = 7 in the third case.
  const Case cases[] = {
      {"moved parent", {{2, 3, 1}}, {{1, 0, 2}}, {3, 3, 3}, 0, {1, 1, 1}},
      {"turned parent", {{0, 0, 0}, 90}, {{1, 0, 0}, 15}, {0, 1, 0}, 105, {1, 1, 1}},
      {"scaled parent, depth too", {{0, 0, 1}, 0, {2, 2, 2}}, {{1, 1, 3}, 0, {3, 1, 1}}, {2, 2, 7}, 0, {6, 2, 2}},
      {"turned, scaled and moved", {{1, 1, 0}, 90, {2, 2, 1}}, {{1, 0, 0}}, {1, 3, 0}, 90, {2, 2, 1}},
      {"half turn", {{5, 0, 0}, 180}, {{2, 1, 0}, -30}, {3, -1, 0}, 150, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place(parent(), c.parent);
    Place(child(), c.child);
    EXPECT_TRUE(Near(child().position(), c.position));
    EXPECT_NEAR(child().rotationZ(), c.rotation, 1e-4);
    EXPECT_TRUE(Near(child().lossyScale(), c.scale));
    // The child's local position, taken as a point in the parent's space, must give the child's
    // world position, and the inverse must lead back. This ties the point functions to the same
    // rule as the placement.
    EXPECT_TRUE(Near(parent().TransformPoint(c.child.position), c.position));
    EXPECT_TRUE(Near(parent().InverseTransformPoint(c.position), c.child.position));
  }
}

TEST_F(EngineHierarchyTest, ChainsOfParentsAddUp) {
  Place(parent(), {{10, 0, 1}, 90});
  Place(child(), {{0, 2, 1}, 90, {2, 2, 2}});
  Place(grandchild(), {{1, 0, 1}});
  // Child at (10 - 2, 0) facing 180; its unit x points along -x and is twice as long.
  EXPECT_TRUE(Near(child().position(), {8, 0, 2}));
  // Depth adds up through the scale too: the child is at 1 + 1 = 2, and the grandchild's 1 is
  // doubled by the child's scale, which gives 2 + 2 = 4.
  EXPECT_TRUE(Near(grandchild().position(), {6, 0, 4}));
  EXPECT_NEAR(grandchild().rotationZ(), 180, 1e-4);
  EXPECT_EQ(&grandchild().root(), &parent());
}

TEST_F(EngineHierarchyTest, SettingWorldValuesSolvesForTheLocalOnes) {
  Place(parent(), {{1, 1, 2}, 90, {2, 2, 2}});
  child().SetPosition({1, 5, 4});
  EXPECT_TRUE(Near(child().position(), {1, 5, 4}));
  // Solved backwards: (1, 5, 4) less the parent's (1, 1, 2) is (0, 4, 2). Turning back by 90 gives
  // (4, 0, 2), and halving gives (2, 0, 1).
  EXPECT_TRUE(Near(child().localPosition(), {2, 0, 1}));
  child().SetRotationZ(30);
  EXPECT_NEAR(child().rotationZ(), 30, 1e-4);
  // The local angle is 30 - 90 = -60 and is returned as such, not wrapped to 300.
  EXPECT_NEAR(child().localEulerAngles().z, -60, 1e-4);
}

TEST_F(EngineHierarchyTest, SetParentKeepsWorldPlacementOrLocalValues) {
  const Placement start{{5, 0, 1}, 30, {2, 2, 1}};
  const Placement newParent{{1, 1, 0}, 90, {2, 2, 2}};
  for (bool worldPositionStays : {true, false}) {
    SCOPED_TRACE(worldPositionStays ? "keeping the world placement" : "keeping the local values");
    Place(other(), newParent);
    Transform& moved = ObjectAt("Parent").transform();
    moved.SetParent(nullptr);
    // The object is a root at this point, so `start` is both its local and its world placement.
    // The checks below can therefore compare either kind of value with it.
    Place(moved, start);
    ObjectAt("Parent").transform().SetParent(&other(), worldPositionStays);

    EXPECT_EQ(ObjectAt("Other/Parent").parent(), &ObjectAt("Other"));
    if (worldPositionStays) {
      EXPECT_TRUE(Near(moved.position(), start.position));
      EXPECT_NEAR(moved.rotationZ(), start.rotation, 1e-4);
      EXPECT_TRUE(Near(moved.lossyScale(), start.scale));
      // The offset from the new parent is (4, -1, 1). Turned back by 90 it is (-1, -4, 1), and
      // halved it is (-0.5, -2, 0.5).
      EXPECT_TRUE(Near(moved.localPosition(), {-0.5f, -2, 0.5f}));
    } else {
      EXPECT_TRUE(Near(moved.localPosition(), start.position));
      EXPECT_TRUE(Near(moved.localScale(), start.scale));
      // Here the local (5, 0, 1) is read anew under the parent: doubled to (10, 0, 2), turned to
      // (0, 10, 2) and moved by (1, 1, 0). The angles add up to 90 + 30 = 120.
      EXPECT_TRUE(Near(moved.position(), {1, 11, 2}));
      EXPECT_NEAR(moved.rotationZ(), 120, 1e-4);
    }
    // Back to the roots, where world and local are one.
    const Vec3 world = moved.position();
    moved.SetParent(nullptr, true);
    EXPECT_EQ(ObjectAt("Parent").parent(), nullptr);
    EXPECT_TRUE(Near(moved.localPosition(), world));
  }
}

TEST_F(EngineHierarchyTest, MovingUpdatesChildrenRootsAndPaths) {
  Scene& scene = *game->activeScene();
  // Both references are taken before the move, since the old paths no longer lead to these objects
  // afterwards. The transforms themselves stay the same objects.
  Transform& moved = child();
  Transform& below = grandchild();
  moved.SetParent(&other());
  EXPECT_EQ(ObjectAt("Parent").children().size(), 0u);
  EXPECT_EQ(other().childCount(), 1u);
  EXPECT_EQ(&other().GetChild(0), &moved);
  EXPECT_EQ(below.gameObject().Path(), "Other/Child/Grandchild") << "the subtree moves along";

  below.SetParent(nullptr);
  // Parent and Other were the roots already, and the grandchild makes the third.
  ASSERT_EQ(scene.roots().size(), 3u);
  EXPECT_EQ(scene.roots().back().get(), &below.gameObject()) << "a new root goes last";
  EXPECT_EQ(below.gameObject().scene(), &scene);
  EXPECT_EQ(other().Find("Child"), &moved);
  EXPECT_EQ(other().Find("Child/Grandchild"), nullptr);

  // A new child goes after the ones already there.
  below.SetParent(&other());
  EXPECT_EQ(&other().GetChild(1), &below);
}

TEST_F(EngineHierarchyTest, AnObjectCannotBecomeItsOwnAncestor) {
  EXPECT_THROW(parent().SetParent(&parent()), EngineError);
  EXPECT_THROW(parent().SetParent(&grandchild()), EngineError);
  // A refused move must leave the tree as it was: Parent is still a root and Child is still its
  // first child.
  EXPECT_EQ(ObjectAt("Parent").parent(), nullptr);
  EXPECT_EQ(&parent().GetChild(0), &child());
  try {
    // Child has a single child at index 0, so index 1 is the first one past the end. If nothing is
    // thrown, the next line reports the failure.
    child().GetChild(1);
    ADD_FAILURE() << "a child past the end was returned";
  } catch (const EngineError& e) {
    EXPECT_NE(std::string(e.what()).find("IndexOutOfRange"), std::string::npos) << e.what();
  }
}

TEST_F(EngineHierarchyTest, FindReadsAPathBelowATransformIncludingHiddenOnes) {
  ObjectAt("Parent/Child").SetActive(false);
  EXPECT_EQ(parent().Find("Child/Grandchild"), &grandchild());
  EXPECT_EQ(parent().Find(""), &parent());
  // Each part of a path names a direct child, so a grandchild is not found by its bare name.
  EXPECT_EQ(parent().Find("Grandchild"), nullptr);
  EXPECT_EQ(parent().Find("Child/Missing"), nullptr);
}

TEST_F(EngineHierarchyTest, MovingBetweenShownAndHiddenParentsRunsTheEnableSteps) {
  Open(R"([{"name": "Shelf", "active": false, "children": [)" + Probed("Stored") + "]}, " + Probed("Toy") +
       R"(, {"name": "Floor"}])");
  // Stored sits under a hidden shelf and so has not woken, although it is not marked inactive
  // itself.
  EXPECT_EQ(Steps(), (Strings{"Toy.Awake", "Toy.OnEnable"}));
  ClearSteps();

  ObjectAt("Toy").transform().SetParent(&ObjectAt("Shelf").transform());
  EXPECT_FALSE(ObjectAt("Shelf/Toy").activeInHierarchy());
  ObjectAt("Shelf/Toy").transform().SetParent(nullptr);
  EXPECT_TRUE(ObjectAt("Toy").activeInHierarchy());
  // An object that never woke wakes when it lands under a shown parent.
  ObjectAt("Shelf/Stored").transform().SetParent(&ObjectAt("Floor").transform());
  // Toy is disabled and enabled again by its two moves, without a second Awake. Stored gets its
  // first Awake directly before OnEnable, during SetParent and before any frame has run.
  EXPECT_EQ(Steps(), (Strings{"Toy.OnDisable", "Toy.OnEnable", "Stored.Awake", "Stored.OnEnable"}));
  Frames(1);
  EXPECT_EQ(Count("Stored", "Start"), 1);
}

}  // namespace
}  // namespace marble::enginetest
