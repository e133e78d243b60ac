// The first level: the fish dropped in the bowl wins at once, and the pointing hand that shows
// the move goes away with it.
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag0aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag0a");
  }

  // The shipped level with the fish's isFish1 flag set as given.
  void OpenWithFishFlag(bool isFish1) {
    nlohmann::json level = nlohmann::json::parse(std::ifstream(data / "levels/drag0a.json"));
    for (auto& child : level["template"]["children"])
      if (child["name"] == "Fish")
        for (auto& component : child["components"])
          if (component["type"] == "Drag0a") component["fields"]["isFish1"] = isFish1;
    data.Write("levels/drag0a.json", level.dump());
    StartGame();  // a fresh engine, which reads the template anew
    OpenGame();
    Frames(2);
  }
};

TEST_F(Drag0aTest, AFishDroppedBesideTheKittenSwimsHomeAndTheHandKeepsShowing) {
  EXPECT_TRUE(Part("Hand").activeSelf());
  const engine::Vec3 home = At("Fish");
  DragTo("Fish", At("KittenSpot") + engine::Vec3{2.1f, 0, 0});  // exactly the snap distance: too far
  Seconds(0.5);
  EXPECT_EQ(At("Fish"), home);
  EXPECT_FALSE(won());
  EXPECT_TRUE(Part("Hand").activeSelf());
  EXPECT_FALSE(Part("Yum").activeSelf());
}

TEST_F(Drag0aTest, TheFirstAcceptedDropWinsWhateverTheCount) {
  for (const int countBefore : {0, 5}) {
    SCOPED_TRACE("count before the drop: " + std::to_string(countBefore));
    OpenLevel("drag0a");
    Piece("Fish").ClassCount() = countBefore;
    Drag("Fish", "KittenSpot");
    Seconds(0.5);
    EXPECT_TRUE(won());
    EXPECT_TRUE(Part("Yum").activeSelf());
    EXPECT_FALSE(Part("Fish").activeSelf());
    EXPECT_EQ(Faults(), std::vector<std::string>{});
  }
}

TEST_F(Drag0aTest, TheHandGoesOnlyForTheFishPiece) {
  for (const bool isFish1 : {true, false}) {
    SCOPED_TRACE(isFish1 ? "the fish piece" : "a piece without isFish1");
    OpenWithFishFlag(isFish1);
    Drag("Fish", "KittenSpot");
    Seconds(0.5);
    EXPECT_TRUE(won());
    EXPECT_EQ(Part("Hand").activeSelf(), !isFish1);
  }
}

}  // namespace
}  // namespace marble::testing
