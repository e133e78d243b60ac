// The surprise party: each balloon shows tied to the table; the third one turns the plain room into
// the party and starts the disco ball and the confetti, with the win.
#include "platform/animator.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag46aTest : public LevelFixture {};

TEST_F(Drag46aTest, TheThirdBalloonStartsTheParty) {
  OpenLevel("drag46a");
  const auto& party = PartComponent<engine::Animator>("Party");
  for (const char* colour : {"Pink", "Red", "Blue"}) {
    SCOPED_TRACE(colour);
    EXPECT_TRUE(Part("RoomPlain").activeSelf());
    EXPECT_FALSE(Part("RoomParty").activeSelf());
    EXPECT_FALSE(party.enabled());
    EXPECT_FALSE(won());
    PlaceAndArrive(std::string(colour) + "Balloon", "TableSpot");
    EXPECT_TRUE(Part(std::string("Tied") + colour).activeSelf());
  }
  EXPECT_TRUE(won());
  EXPECT_FALSE(Part("RoomPlain").activeSelf());
  EXPECT_TRUE(Part("RoomParty").activeSelf());
  EXPECT_TRUE(party.isPlaying());
  Frames(2);
  EXPECT_TRUE(Part("Party/Disco").activeSelf());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
