// The tap piece, and a piece shown in the middle of its level, on a plain level: bolts A and B
// in any order, A's arrival shows the late bolt, which goes in third; then a tap on the knob,
// gated by the bolts' count, opens the latch.
#include "levels/tap_piece.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Bolt : public LevelPiece<Bolt> {
 public:
  static void Reflect(Reflector<Bolt>& r) {
    ReflectPiece(r);
    r.field("objLate", &Bolt::objLate).field("isA", &Bolt::isA).field("isLate", &Bolt::isLate);
  }

 protected:
  bool UsesSortingRaise() const override { return false; }
  bool ResetsCount() const override { return !isLate; }
  bool Accepts() override { return (!isLate || count == 2) && WithinReach(); }
  void RoleArrival() override {
    if (isA) objLate->SetActive(true);
  }

 private:
  Ref<GameObject> objLate;
  bool isA = false, isLate = false;
};
MARBLE_COMPONENT(Bolt)

class Knob : public CountedPiece<Knob, TapPiece> {
 public:
  static void Reflect(Reflector<Knob>& r) { ReflectTap(r); r.field("obj", &Knob::obj); }

 protected:
  bool TouchOpen() const override { return Bolt::count == 3; }
  void Tapped() override {
    Step(1, &HintManager::CheckHint_1);
    obj->SetActive(true);
    WinNow();
  }

 private:
  Ref<GameObject> obj;
};
MARBLE_COMPONENT(Knob)

constexpr const char* kLatchLevel = R"({"template": {"name": "Latch", "components": [
    {"type": "HintManager", "fields": {"hint1": "hint1"}}], "children": [
  {"name": "Hint1", "id": "hint1", "active": false},
  {"name": "Open", "id": "open", "active": false},
  {"name": "SpotA", "id": "spotA", "position": [1, 2, 0]},
  {"name": "SpotB", "id": "spotB", "position": [-2, 1, 0]},
  {"name": "SpotLate", "id": "spotLate", "position": [0, 3, 0]},
  {"name": "A", "id": "a", "position": [3, -4, 0], "components": [
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Bolt", "fields": {"obj": "a", "objFit": "spotA", "objLate": "late", "isA": true}}]},
  {"name": "B", "id": "b", "position": [-3, -4, 0], "components": [
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Bolt", "fields": {"obj": "b", "objFit": "spotB"}}]},
  {"name": "Late", "id": "late", "active": false, "position": [0, -2, 0], "components": [
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Bolt", "fields": {"obj": "late", "objFit": "spotLate", "isLate": LATE}}]},
  {"name": "Knob", "id": "knob", "position": [3, 3, 0], "components": [
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Knob", "fields": {"obj": "open", "hintManager": "latch"}}]}
]}})";

class TapPieceTest : public LevelFixture {
 protected:
  void Open(bool lateKeepsCount = true) {
    std::string level = kLatchLevel;
    level.replace(level.find("LATE"), 4, lateKeepsCount ? "true" : "false");
    level.replace(level.find(R"("name": "Latch")"), 15, R"("name": "Latch", "id": "latch")");
    data.Write("levels/latch.json", level);
    OpenLevel("latch");
  }
  void PlaceBolts() {
    Drag("A", "SpotA");
    Drag("B", "SpotB");
    Seconds(0.5);
    Drag("Late", "SpotLate");
    Seconds(0.5);
  }
  int Sounds() const { return static_cast<int>(trace.Of("sound").size()); }
};

TEST_F(TapPieceTest, APieceShownMidLevelKeepsTheCountUnlessItIsAnOrdinaryOne) {
  struct Case {
    const char* what;
    bool lateKeepsCount;
    std::int32_t countOnceShown;
  };
  for (const Case& c : {Case{"the late piece skips the reset", true, 1}, Case{"an ordinary piece resets", false, 0}}) {
    SCOPED_TRACE(c.what);
    Open(c.lateKeepsCount);
    Drag("A", "SpotA");
    Seconds(0.5);
    ASSERT_TRUE(Part("Late").activeSelf());  // A's arrival showed it; its first frame has run
    EXPECT_EQ(CountOf("A"), c.countOnceShown);
  }
  // Kept, the count lets the late piece take its turn, third.
  Open();
  PlaceBolts();
  EXPECT_EQ(CountOf("Late"), 3);
}

TEST_F(TapPieceTest, TheTapActsOnceAtItsGateAndDragAndReleaseDoNothing) {
  Open();
  const engine::Vec3 home = At("Knob");
  Tap("Knob");  // the gate is shut: no bolt in yet
  DragTo("Knob", {0, 0, 0});
  EXPECT_EQ(At("Knob"), home);
  EXPECT_FALSE(Part("Open").activeSelf());
  EXPECT_TRUE(Script("Knob").isDrag);

  PlaceBolts();
  controller().isOnSetting = true;  // a panel over the level: not taken, not spent
  Tap("Knob");
  EXPECT_TRUE(Script("Knob").isDrag);
  controller().isOnSetting = false;

  const int soundsBefore = Sounds();
  Tap("Knob");
  EXPECT_TRUE(won());
  EXPECT_TRUE(Part("Open").activeSelf());
  EXPECT_FALSE(HintManager::Instance()->isHint1);
  EXPECT_FALSE(Script("Knob").isDrag);
  EXPECT_EQ(Sounds(), soundsBefore + 1);  // the win's own; the tap is silent
  EXPECT_EQ(At("Knob"), home);            // the element stays where it is

  // A second tap runs nothing again: the win, the hint and the show happened once.
  Part("Open").SetActive(false);
  Tap("Knob");
  EXPECT_FALSE(Part("Open").activeSelf());
  EXPECT_EQ(trace.Of("particles").size(), 1u);
}

}  // namespace
}  // namespace marble::testing
