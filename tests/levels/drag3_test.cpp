// The keyboard level: the three missing keys go back in any order and stay there; the third
// release starts the presses, Shift, 3 and F, half a second apart, and the last one wins.
#include <array>

#include "platform/animator.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

struct Key {
  const char* piece;
  const char* hole;
};
constexpr Key kShift{"ShiftKey", "ShiftHole"}, kThree{"Key3", "Hole3"}, kF{"KeyF", "HoleF"};

class Drag3Test : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag3");
  }
  void Put(const Key& key) { Drag(key.piece, key.hole); }
  bool Pressed(const Key& key) const { return PartComponent<engine::Animator>(key.piece).enabled(); }
};

TEST_F(Drag3Test, AKeyOnAnotherHoleSlidesHomeAndTwoKeysPressNothing) {
  const engine::Vec3 home = At(kF.piece);
  Drag(kF.piece, kThree.hole);
  Seconds(0.5);
  EXPECT_EQ(At(kF.piece), home);
  Put(kShift);
  Put(kThree);
  Seconds(3);
  EXPECT_EQ(CountOf(kF.piece), 2);
  for (const Key& key : {kShift, kThree, kF}) EXPECT_FALSE(Pressed(key)) << key.piece;
  EXPECT_FALSE(won());
}

TEST_F(Drag3Test, TheThirdReleasePressesTheKeysHalfASecondApartAndWinsWithTheLast) {
  struct Order {
    const char* name;
    std::array<Key, 3> keys;
    bool lastTwoTogether;  // the third key is let go while the second still glides
  };
  struct Moment {
    double after;  // seconds after the third release
    bool shift, three, f, won;
  };
  const Order orders[] = {
      {"F, 3, Shift", {kF, kThree, kShift}, false},
      {"Shift, 3, F", {kShift, kThree, kF}, false},
      {"3, then F and Shift together", {kThree, kF, kShift}, true},
  };
  const Moment moments[] = {
      {0.45, false, false, false, false}, {0.55, true, false, false, false}, {0.95, true, false, false, false},
      {1.05, true, true, false, false},   {1.45, true, true, false, false},  {1.55, true, true, true, true},
  };
  for (const Order& order : orders) {
    SCOPED_TRACE(order.name);
    OpenLevel("drag3");
    Put(order.keys[0]);
    Seconds(0.5);
    Put(order.keys[1]);
    if (!order.lastTwoTogether) Seconds(0.5);
    Put(order.keys[2]);
    double elapsed = 0;
    for (const Moment& m : moments) {
      Seconds(m.after - elapsed);
      elapsed = m.after;
      SCOPED_TRACE(std::to_string(m.after) + " s after the third release");
      EXPECT_EQ(Pressed(kShift), m.shift);
      EXPECT_EQ(Pressed(kThree), m.three);
      EXPECT_EQ(Pressed(kF), m.f);
      EXPECT_EQ(won(), m.won);
    }
    Seconds(1);  // the last press has played out
    for (const Key& key : order.keys) {
      EXPECT_TRUE(Part(key.piece).activeSelf()) << key.piece;
      EXPECT_FLOAT_EQ(At(key.piece).x, At(key.hole).x) << key.piece;
      EXPECT_FLOAT_EQ(At(key.piece).y, At(key.hole).y) << key.piece;
    }
    EXPECT_EQ(Faults(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace marble::testing
