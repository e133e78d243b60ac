// The hot family: each treat cheers up the one dreaming of it and leaves the other two as hot as
// they were; any order, and the third wins.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

struct Treat {
  const char* piece;
  const char* person;  // the one it is for, who is also its target's name without "Spot"
  const char* hot;     // what that person plays before it
  const char* cooled;  // and after
};

const Treat kTreats[] = {
    {"IceCream", "Kid", "kid_1", "kid_2"},
    {"Smoothie", "Mom", "mom_1", "mom_2"},
    {"Beer", "Dad", "dad_1", "dad_2"},
};

class Drag56aTest : public LevelFixture {};

TEST_F(Drag56aTest, EachTreatCoolsOnlyTheOneItIsFor) {
  for (const Treat& first : kTreats) {
    SCOPED_TRACE(first.piece);
    OpenLevel("drag56a");
    // A treat handed to someone else is not theirs.
    for (const Treat& other : kTreats) {
      if (&other == &first) continue;
      Place(first.piece, std::string(other.person) + "Spot");
      EXPECT_TRUE(Part(first.piece).activeSelf()) << "taken by " << other.person;
    }
    EXPECT_EQ(CountOf(first.piece), 0);

    Place(first.piece, std::string(first.person) + "Spot");
    for (const Treat& t : kTreats)
      EXPECT_EQ(AnimationsPlayed(t.person).back(), &t == &first ? t.cooled : t.hot) << t.person;
    EXPECT_FALSE(won());
  }
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
