// The levels whose pieces take their turns in a fixed order: at every point of the level, each
// piece whose turn has not come glides home from its target and can be used later; the piece whose
// turn it is fits and shows what it did. The last one wins (the car wash 3 s after it).
#include <algorithm>
#include <stdexcept>

#include "platform/animator.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

struct Turn {
  const char* piece;
  const char* target;
  const char* shows;  // the object its arrival shows, or nullptr
};

struct OrderedLevel {
  const char* level;
  std::vector<Turn> turns;  // in the order the level asks for
  double winDelay;          // seconds from the last arrival to the win
};

const OrderedLevel kLevels[] = {
    {"drag28a", {{"Boat", "JettySpot", "BoatMoored"}, {"Quill", "MapSpot", "MapX"}, {"Chest", "HoleSpot", "ChestBuried"}}, 0},
    {"drag29a", {{"Spray", "CarSpot", nullptr}, {"Towel", "CarSpot", nullptr}, {"Sponge", "CarSpot", nullptr}}, 3},
    {"drag32a", {{"Patty", "BurgerSpot", "PattyOn"}, {"Lettuce", "BurgerSpot", "LettuceOn"}, {"BunTop", "BurgerSpot", "BunTopOn"}}, 0},
    {"drag33a", {{"Jug", "TankSpot", "Bubbles"}, {"Fish", "TankSpot", "FishIn"}, {"Plant", "TankSpot", "PlantIn"}}, 0},
    {"drag34a", {{"Tub", "PuppySpot", nullptr}, {"Soap", "PuppySpot", nullptr}, {"Duck", "PuppySpot", nullptr}}, 0},
    {"drag35a", {{"Hose", "HedgeSpot", nullptr}, {"Trimmer", "HedgeSpot", nullptr}}, 0},
    {"drag37a", {{"Bow", "CupidSpot", nullptr}, {"Arrow", "CupidSpot", nullptr}}, 2},
    {"drag38a", {{"Rollers", "HairSpot", nullptr}, {"Hood", "HairSpot", nullptr}}, 0.8},
    {"drag47a", {{"CoffeePot", "CupSpot", "Coffee"}, {"Milk", "CupSpot", "Foam"}, {"CatStencil", "CupSpot", "CatArt"}}, 0},
    {"drag52a", {{"Frog", "FrogSpot", nullptr}, {"Crown", "FrogSpot", nullptr}, {"Kiss", "FrogSpot", nullptr}}, 2},
    {"drag55a", {{"Mask", "GirlSpot", "Dream"}, {"Fence", "DreamSpot", nullptr}, {"Sheep", "DreamSpot", nullptr}}, 0},
    {"drag58a", {{"Skateboard", "BoySpot", nullptr}, {"Rocket", "BoySpot", nullptr}}, 2},
    {"drag60a", {{"Map", "GirlSpot", nullptr}, {"Newspaper", "ManSpot", nullptr}, {"Scissors", "ManSpot", nullptr}}, 0},
    {"drag90ab", {{"Pan", "StoveSpot", "PanOn"}, {"Butter", "StoveSpot", "ButterOn"}, {"Meat", "StoveSpot", "Smoke"}, {"Pepper", "StoveSpot", "PepperOn"}}, 0},
    {"drag92a", {{"Clipper", "HandSpot", "ClippedNails"}, {"File", "HandSpot", "SmoothNails"}, {"Polish", "HandSpot", "PinkNails"}}, 0},
    {"drag93ab", {{"Shower", "DogSpot", nullptr}, {"Clippers", "DogSpot", nullptr}, {"Bow", "DogSpot", nullptr}}, 0},
    {"drag96ab", {{"Hose", "HouseSpot", nullptr}, {"Trimmer", "BushSpot", nullptr}}, 2},
    {"drag103a", {{"Hammer", "BenchSpot", nullptr}, {"Saw", "BenchSpot", nullptr}, {"Spray", "BenchSpot", nullptr}}, 2.5},
    {"drag64a", {{"Toothbrush", "BoySpot", nullptr}, {"Cup", "BoySpot", nullptr}, {"Towel", "BoySpot", nullptr}}, 2.5},
};

class FixedOrderLevels : public LevelFixture {
 protected:
  static const std::vector<Turn>& TurnsOf(std::string_view level) {
    const auto found = std::find_if(std::begin(kLevels), std::end(kLevels), [&](const OrderedLevel& l) { return level == l.level; });
    if (found == std::end(kLevels)) throw std::logic_error("no row for " + std::string(level));
    return found->turns;
  }
  void Place(const Turn& turn) {
    Drag(turn.piece, turn.target);
    Seconds(0.5);
  }
};

TEST_F(FixedOrderLevels, APieceOutOfTurnGlidesHomeAndFitsInItsTurn) {
  for (const OrderedLevel& level : kLevels) {
    SCOPED_TRACE(level.level);
    OpenLevel(level.level);
    for (std::size_t n = 0; n < level.turns.size(); ++n) {
      for (std::size_t later = n + 1; later < level.turns.size(); ++later) {
        const Turn& early = level.turns[later];
        SCOPED_TRACE(std::string(early.piece) + " with " + std::to_string(n) + " placed");
        const engine::Vec3 home = Piece(early.piece)._initPos;
        Place(early);
        EXPECT_EQ(At(early.piece), home);
        EXPECT_TRUE(Part(early.piece).activeSelf());
        EXPECT_TRUE(Piece(early.piece).isDrag);
        EXPECT_EQ(CountOf(early.piece), static_cast<std::int32_t>(n));
        if (early.shows) {
          EXPECT_FALSE(Part(early.shows).activeSelf());
        }
      }
      const Turn& turn = level.turns[n];
      Place(turn);
      EXPECT_FALSE(Part(turn.piece).activeSelf()) << turn.piece << " did not arrive";
      if (turn.shows) {
        EXPECT_TRUE(Part(turn.shows).activeSelf()) << turn.shows;
      }
      const bool last = n + 1 == level.turns.size();
      EXPECT_EQ(won(), last && level.winDelay == 0) << "after " << turn.piece;
    }
    Seconds(level.winDelay);
    EXPECT_TRUE(won());
  }
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// The pirate level tests its goal before the hint step: the win action runs while the chest's
// step is still open, and the step is cleared right after.
TEST_F(FixedOrderLevels, ThePirateWinsBeforeTheChestsHintStepIsCleared) {
  OpenLevel("drag28a");
  HintManager& hints = *HintManager::Instance();
  std::vector<bool> stepOpenAtWin;
  controller().m_WinAction.Add([&] { stepOpenAtWin.push_back(hints.isHint3); });
  for (const Turn& turn : kLevels[0].turns) Place(turn);
  EXPECT_EQ(stepOpenAtWin, std::vector<bool>{true});
  EXPECT_FALSE(hints.isHint3);
}

// The fish tank: the jug starts the water filling; the plant, last, ends the girl's worry.
TEST_F(FixedOrderLevels, TheJugFillsTheTankAndThePlantEndsTheWorry) {
  OpenLevel("drag33a");
  const auto& turns = kLevels[3].turns;
  EXPECT_FALSE(PartComponent<engine::Animator>("Water").isPlaying());
  Place(turns[0]);
  EXPECT_TRUE(PartComponent<engine::Animator>("Water").isPlaying());
  Seconds(1.5);
  EXPECT_TRUE(Part("Water/Fill").activeSelf());
  Place(turns[1]);
  EXPECT_TRUE(Part("Worried").activeSelf());
  Place(turns[2]);
  EXPECT_FALSE(Part("Worried").activeSelf());
}

// The burger level's delight shows only with the top bun on.
TEST_F(FixedOrderLevels, TheBoysDelightShowsWithTheTopBun) {
  OpenLevel("drag32a");
  const auto& turns = kLevels[2].turns;
  Place(turns[0]);
  Place(turns[1]);
  EXPECT_FALSE(Part("Yum").activeSelf());
  Place(turns[2]);
  EXPECT_TRUE(Part("Yum").activeSelf());
  EXPECT_TRUE(PartComponent<engine::Animator>("Yum").isPlaying());
}

// The puppy's bath: each item's arrival starts its look, the soap's foam once and then held.
TEST_F(FixedOrderLevels, ThePuppysBathGoesTubFoamThenDuck) {
  OpenLevel("drag34a");
  const auto& turns = TurnsOf("drag34a");
  Place(turns[0]);
  EXPECT_EQ(AnimationsPlayed("Puppy").back(), "idleVoi");
  Place(turns[1]);
  EXPECT_EQ(AnimationsPlayed("Puppy").back(), "xaPhong");
  Seconds(1);
  EXPECT_EQ(AnimationsPlayed("Puppy").back(), "xaPhongLoop");
  EXPECT_EQ(Showing("Puppy", "mud"), "");
  Place(turns[2]);
  EXPECT_EQ(AnimationsPlayed("Puppy").back(), "win");
  EXPECT_EQ(Showing("Puppy", "duck"), "duck");
}

// The salon: the curls come 0.8 s after the hood, when the rollers and the hood are gone.
TEST_F(FixedOrderLevels, TheCurlsShowWithTheWinAfterTheHood) {
  OpenLevel("drag38a");
  const auto& turns = TurnsOf("drag38a");
  EXPECT_EQ(Showing("Girl", "hair_3"), "");
  Place(turns[0]);
  EXPECT_EQ(Showing("Girl", "TurnOn-toc"), "TurnOn-toc");
  Place(turns[1]);
  EXPECT_EQ(Showing("Girl", "TurnOn-mayuontoc"), "TurnOn-mayuontoc");
  EXPECT_EQ(Showing("Girl", "TurnOn-mayuongtoc2"), "TurnOn-mayuongtoc2");
  EXPECT_EQ(Showing("Girl", "hair_3"), "");
  Seconds(0.8);
  EXPECT_TRUE(won());
  EXPECT_EQ(Showing("Girl", "hair_3"), "hair_3");
  Seconds(0.5);
  EXPECT_EQ(Showing("Girl", "TurnOn-toc"), "");
  EXPECT_EQ(Showing("Girl", "TurnOn-mayuontoc"), "");
  EXPECT_EQ(AnimationsPlayed("Girl").back(), "curly");
}

// The morning at the sink: each thing goes into the boy's hand and plays its two parts.
TEST_F(FixedOrderLevels, TheBoyBrushesRinsesAndWashesEachOnceThenHoldingIt) {
  OpenLevel("drag64a");
  EXPECT_EQ(Showing("Boy", "TurnOn-toothbrush"), "");
  EXPECT_EQ(Showing("Boy", "thum_cup"), "");
  const auto& turns = TurnsOf("drag64a");
  Place(turns[0]);
  EXPECT_EQ(Showing("Boy", "TurnOn-toothbrush"), "TurnOn-toothbrush");
  Seconds(1.5);
  Place(turns[1]);
  EXPECT_EQ(Showing("Boy", "thum_cup"), "thum_cup");
  Seconds(1.5);
  Place(turns[2]);
  Seconds(1.5);
  // Each of the three pieces starts the idle on its first frame.
  EXPECT_EQ(AnimationsPlayed("Boy"), (std::vector<std::string>{"idle", "idle", "idle", "danhRang", "danhRang_idle", "xucMieng", "xucMieng_idle",
                                                              "ruaMat", "win"}));
}

// The cat latte: the customer lights up only when the cat is drawn in the foam.
TEST_F(FixedOrderLevels, TheCustomerLightsUpOnlyWithTheCatInTheFoam) {
  OpenLevel("drag47a");
  const auto& turns = TurnsOf("drag47a");
  Place(turns[0]);
  Place(turns[1]);
  EXPECT_FALSE(Part("Delight").activeSelf());
  Place(turns[2]);
  EXPECT_TRUE(Part("Delight").activeSelf());
  EXPECT_TRUE(Part("Coffee").activeSelf());
  EXPECT_TRUE(Part("Foam").activeSelf());
}

}  // namespace
}  // namespace marble::testing
