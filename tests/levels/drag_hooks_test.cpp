// What a level class may hook into the drag piece beyond the accept rule, on a plain level of one
// piece per hook: a sprite swap on the press and on the way home, a piece won by pulling it away
// (accepted where it is let go), a piece whose release leaves it where it lies, a release-only
// gate, and a WaitWin of the class's own.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Peg : public LevelPiece<Peg> {
 public:
  static void Reflect(Reflector<Peg>& r) {
    ReflectPiece(r);
    r.field("banner", &Peg::banner)
        .field("isSwap", &Peg::isSwap)
        .field("isPull", &Peg::isPull)
        .field("isStay", &Peg::isStay)
        .field("isLatched", &Peg::isLatched)
        .method("WaitWin", &Peg::WaitWin);
  }
  // The class's own: the banner comes up with the win. Registered after the base's, it is the one
  // a call by name reaches.
  void WaitWin() override {
    banner->SetActive(true);
    WinNow();
  }
  bool home = false;

 protected:
  void Pressed() override {
    if (isSwap) sprite->sprite = "sprites/held";
  }
  Release Decide() override {
    if (isStay) return Release::Leave;
    if (isPull) return Distance(obj->transform().position(), _initPos) > dis ? Release::AcceptInPlace : Release::SendBack;
    return DragPiece::Decide();
  }
  bool ReleaseOpen() const override { return !isLatched; }
  void SentBack() override {
    if (isSwap) sprite->sprite = "sprites/away";
  }
  void ArrivedHome() override { home = true; }
  void Goal() override {
    if (isPull) Invoke("WaitWin", 1);
  }

 private:
  Ref<GameObject> banner;
  bool isSwap = false, isPull = false, isStay = false, isLatched = false;
};
MARBLE_COMPONENT(Peg)

constexpr const char* kPegLevel = R"({"template": {"name": "Pegs", "children": [
  {"name": "Banner", "id": "banner", "active": false},
  {"name": "Spot", "id": "spot", "position": [0, 3, 0]},
  PIECES
]}})";

std::string PegPiece(const std::string& name, float x, const std::string& role) {
  const std::string id = "p" + name;
  return R"({"name": ")" + name + R"(", "id": ")" + id + R"(", "position": [)" + std::to_string(x) + R"(, -3, 0], "components": [
    {"type": "SpriteRenderer", "fields": {"sprite": "sprites/rest", "sortingOrder": 5}},
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Peg", "fields": {"obj": ")" + id + R"(", "objFit": "spot", "dis": 1, "sprite": ")" + id +
         R"(", "layerDown": 5, "layerUp": 20, "banner": "banner", ")" + role + R"(": true}}]})";
}

class DragHooksTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    std::string level = kPegLevel;
    level.replace(level.find("PIECES"), 6,
                  PegPiece("Swap", -4, "isSwap") + "," + PegPiece("Pull", -1.5f, "isPull") + "," +
                      PegPiece("Stay", 1.5f, "isStay") + "," + PegPiece("Latched", 4, "isLatched"));
    data.Write("levels/pegs.json", level);
    OpenLevel("pegs");
  }
  Peg& PegAt(const std::string& path) { return PartComponent<Peg>(path); }
  std::string& SpriteOf(const std::string& path) { return PartComponent<engine::SpriteRenderer>(path).sprite; }
  int Sounds(const std::string& clip) const {
    int n = 0;
    for (const auto& e : trace.Of("sound")) n += e["clip"] == "sounds/" + clip ? 1 : 0;
    return n;
  }
};

TEST_F(DragHooksTest, ThePressAndTheWayHomeSwapTheSpriteAndTheEndOfTheWayIsHooked) {
  DragTo("Swap", {-4, 0, 0});  // nowhere near the spot
  EXPECT_EQ(SpriteOf("Swap"), "sprites/away");
  EXPECT_FALSE(PegAt("Swap").home);
  Seconds(0.5);
  EXPECT_TRUE(PegAt("Swap").home);
  EXPECT_EQ(At("Swap"), (engine::Vec3{-4, -3, 0}));

  controller().isOnSetting = true;  // a blocked press swaps nothing
  SpriteOf("Swap") = "sprites/rest";
  Tap("Swap");
  EXPECT_EQ(SpriteOf("Swap"), "sprites/rest");
  controller().isOnSetting = false;

  const engine::Vec2 s = [&] {
    const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(At("Swap"));
    return engine::Vec2{p.x, p.y};
  }();
  game->PointerDown(s);
  Frames(1);
  EXPECT_EQ(SpriteOf("Swap"), "sprites/held");  // swapped at the press, before any drag frame
  game->PointerUp(s);
  Frames(1);
}

TEST_F(DragHooksTest, APiecePulledAwayIsAcceptedWhereItIsLetGoAndWinsThroughItsOwnWaitWin) {
  DragTo("Pull", {-1.5f, -2.5f, 0});  // not far enough: home it goes
  EXPECT_EQ(Sounds("thaXuong"), 1);
  Seconds(0.5);
  EXPECT_EQ(CountOf("Pull"), 0);

  DragTo("Pull", {-1.5f, -0.5f, 0});
  EXPECT_EQ(Sounds("khopVao"), 1);
  EXPECT_EQ(CountOf("Pull"), 1);
  EXPECT_FALSE(Part("Pull").activeSelf());  // arrived at once, no glide
  EXPECT_LT(engine::Distance(At("Pull"), {-1.5f, -0.5f, 0}), 1e-4f);
  EXPECT_FALSE(won());
  Seconds(1.1);
  EXPECT_TRUE(Part("Banner").activeSelf()) << "the class's WaitWin ran, not the base's";
  EXPECT_TRUE(won());
}

TEST_F(DragHooksTest, LeftWhereDroppedOrLatchedTheReleaseMovesNothing) {
  struct Case {
    const char* piece;
    std::int32_t layerAfter;  // a latched release stops before the layer change
  };
  for (const Case& c : {Case{"Stay", 5}, Case{"Latched", 20}}) {
    SCOPED_TRACE(c.piece);
    const int soundsBefore = Sounds("khopVao") + Sounds("thaXuong");
    DragTo(c.piece, At("Spot"));  // right on the spot
    Seconds(0.5);
    EXPECT_LT(engine::Distance(At(c.piece), At("Spot")), 1e-4f);
    EXPECT_EQ(CountOf(c.piece), 0);
    EXPECT_TRUE(Piece(c.piece).isDrag);
    EXPECT_EQ(Sounds("khopVao") + Sounds("thaXuong"), soundsBefore);
    EXPECT_EQ(PartComponent<engine::SpriteRenderer>(c.piece).sortingOrder, c.layerAfter);
    DragTo(c.piece, {0, 0, 0});  // still movable
    EXPECT_LT(engine::Distance(At(c.piece), {0, 0, 0}), 1e-4f);
  }
}

TEST(MethodsByName, AClassesOwnMethodTakesTheBasesPlace) {
  const engine::TypeInfo& type = engine::TypeInfo::Of<Peg>();
  int named = 0;
  for (const engine::MethodInfo& m : type.methods()) named += m.name == "WaitWin" ? 1 : 0;
  EXPECT_EQ(named, 1);
}

}  // namespace
}  // namespace marble::testing
