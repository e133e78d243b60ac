// The nail salon: the ragged nails go 0.4 s after the clipper lands and the rough ones 0.7 s after
// the file, although each tool hid itself at once.
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag92aTest : public LevelFixture {};

TEST_F(Drag92aTest, EachToolsOldNailsGoAMomentAfterItLands) {
  OpenLevel("drag92a");
  PlaceAndArrive("Clipper", "HandSpot");
  EXPECT_TRUE(Part("ClippedNails").activeSelf());
  EXPECT_TRUE(Part("LongNails").activeSelf());
  Seconds(0.35);
  EXPECT_TRUE(Part("LongNails").activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(Part("LongNails").activeSelf());

  PlaceAndArrive("File", "HandSpot");
  EXPECT_TRUE(Part("SmoothNails").activeSelf());
  Seconds(0.65);
  EXPECT_TRUE(Part("ClippedNails").activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(Part("ClippedNails").activeSelf());

  PlaceAndArrive("Polish", "HandSpot");
  EXPECT_TRUE(Part("PinkNails").activeSelf());
  EXPECT_TRUE(won());
  Seconds(1);
  EXPECT_TRUE(Part("SmoothNails").activeSelf()) << "the polish goes over the filed nails";
}

}  // namespace
}  // namespace marble::testing
