// A drop anywhere on the drawn target is taken, not only on its middle: each row lets a piece go
// near an edge of the picture it belongs on (an ear, a bumper, a corner of the tank).
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

// One row is one drop: the test opens the level, adds offset to the target's position and lets the
// piece go there. Rows fill the fields by position, and level, piece and target are all plain
// strings, so two of them swapped in a row still compile and show up only when the test runs.
struct EdgeDrop {
  // Used twice: OpenLevel gets it, and it becomes the name of the level's test. GoogleTest accepts
  // just letters, digits and underscores there and stops the run on any other name, so a level
  // name with a dash or a dot would need the name function at the end changed.
  const char* level;
  // Must be a piece the level takes as its first move, since each row opens the level and makes a
  // single drop. In the levels with a fixed order this is the piece whose turn comes first, such
  // as Boat in drag28a or Toothbrush in drag64a; a later one would glide home and keep isDrag
  // true, however well the offset was chosen.
  const char* piece;
  // Looked up in the level just opened, so the same name in two levels means two different spots:
  // GirlSpot has rows in drag40a and drag53a with offsets of their own. Two pieces of one level
  // may also share a target, as Hat and Cat do on MusicianSpot.
  const char* target;
  // Positive x is right and positive y is up: the cake's right side is at x 1.8, the cloud's left
  // end at x -1.5, the panda's ears at y 2.4. Every row leaves z at 0, so the drop keeps the
  // target's own depth. The values follow each picture's size, from about 0.45 on the reel to 3.6
  // on the car, and have to be chosen anew if a picture is resized or redrawn.
  engine::Vec3 offset;  // from the target, to an edge of its picture
  // Read by the failure trace alone and without effect on the drop. The trace leaves out the
  // target and the offset, so this text is what tells apart two rows with the same piece, such as
  // the two for Boat in drag28a. Keep it different for each such row.
  const char* where;
};

// A new row needs no other change: LevelsWithDrops takes the level names from here, so a level's
// first row also creates its test. The order of the rows sets the order of the tests and, within a
// level, the order of the drops, but no row may count on an earlier one having been played.
const EdgeDrop kDrops[] = {
    {"drag27a", "Bamboo", "PandaSpot", {0, 2.4f, 0}, "the panda's ears"},
    {"drag27a", "Carrot", "RabbitSpot", {-1.2f, -2.0f, 0}, "the rabbit's foot"},
    {"drag28a", "Boat", "JettySpot", {2.2f, -0.4f, 0}, "the island's shore"},
    {"drag28a", "Boat", "JettySpot", {0.8f, -0.6f, 0}, "the end of the jetty"},
    {"drag29a", "Spray", "CarSpot", {3.6f, -0.3f, 0}, "the car's front bumper"},
    {"drag29a", "Spray", "CarSpot", {-3.5f, -0.6f, 0}, "the car's boot"},
    {"drag30a", "Crown", "CrownSpot", {0.3f, -2.1f, 0}, "the queen's face"},
    {"drag30a", "Gown", "GownSpot", {1.8f, -1.5f, 0}, "the hem of her nightgown"},
    {"drag31", "Star", "StarHole", {0.7f, 0.2f, 0}, "a point of the star hole"},
    {"drag32a", "Patty", "BurgerSpot", {1.7f, -0.9f, 0}, "the rim of the plate"},
    {"drag33a", "Jug", "TankSpot", {3.4f, 1.7f, 0}, "the tank's top corner"},
    {"drag34a", "Tub", "PuppySpot", {0.4f, 2.0f, 0}, "the puppy's ear"},
    {"drag34a", "Tub", "PuppySpot", {-1.1f, -1.9f, 0}, "the puppy's paw"},
    {"drag35a", "Hose", "HedgeSpot", {-1.9f, -1.0f, 0}, "the hedge's lower left"},
    {"drag35a", "Hose", "HedgeSpot", {0.4f, 1.7f, 0}, "the hedge's top"},
    {"drag36a", "Hat", "HeadSpot", {0.5f, 1.1f, 0}, "the top of the builder's head"},
    {"drag36a", "Vest", "BodySpot", {0.3f, -1.9f, 0}, "the builder's knees"},
    {"drag36a", "Vest", "BodySpot", {1.1f, 1.2f, 0}, "the builder's shoulder"},
    {"drag37a", "Bow", "CupidSpot", {-1.5f, 0.3f, 0}, "Cupid's wing"},
    {"drag38a", "Rollers", "HairSpot", {-1.0f, 1.1f, 0}, "the top of her hair"},
    {"drag38a", "Rollers", "HairSpot", {1.0f, -1.0f, 0}, "the ends of her hair"},
    {"drag39a", "Key", "CabinetSpot", {1.3f, -0.9f, 0}, "the cabinet's corner"},
    {"drag39a", "Gate", "StairsSpot", {-1.3f, -1.3f, 0}, "the bottom step"},
    {"drag39a", "Gate", "StairsSpot", {1.5f, 1.4f, 0}, "the top of the stairs"},
    {"drag40a", "Dress", "GirlSpot", {0.2f, -1.9f, 0}, "the girl's feet"},
    {"drag40a", "Clothes", "WardrobeSpot", {1.4f, 1.5f, 0}, "the wardrobe's top corner"},
    {"drag41a", "Coat", "BodySpot", {0.4f, -1.6f, 0}, "Grandpa's knees"},
    {"drag41a", "Hat", "HeadSpot", {0.2f, 0.9f, 0}, "the top of Grandpa's head"},
    {"drag42a", "Jacket", "BodySpot", {-0.9f, -1.2f, 0}, "the hem of his rags"},
    {"drag42a", "Scissors", "BeardSpot", {0.1f, -1.2f, 0}, "the tip of his beard"},
    {"drag44a", "BlackCrayon", "PenguinSpot", {0.5f, -1.1f, 0}, "the penguin's foot"},
    {"drag44a", "BlueCrayon", "WhaleSpot", {1.0f, 0.3f, 0}, "the whale's tail"},
    {"drag45a", "GreenPotion", "BedSpot", {-2.3f, -0.9f, 0}, "the end of the rose bed"},
    {"drag46a", "RedBalloon", "TableSpot", {-2.8f, -0.4f, 0}, "the corner of the table"},
    {"drag46a", "PinkBalloon", "TableSpot", {2.0f, 0.4f, 0}, "the present on the table"},
    {"drag47a", "CoffeePot", "CupSpot", {1.25f, 0, 0}, "the cup's handle"},
    {"drag47a", "CoffeePot", "CupSpot", {-1.3f, -1.05f, 0}, "the rim of the saucer"},
    {"drag48a", "Hat", "MusicianSpot", {0, 2.7f, 0}, "the musician's beanie"},
    {"drag48a", "Cat", "MusicianSpot", {0.3f, -2.7f, 0}, "the musician's shoes"},
    {"drag49a", "Candle1", "CakeSpot", {1.8f, -0.5f, 0}, "the right side of the cake"},
    {"drag50a", "Puppy", "BasketSpot", {-1.5f, -0.5f, 0}, "the rim of the basket"},
    {"drag50a", "Zzz", "ManSpot", {2.4f, -0.2f, 0}, "the foot of the man's quilt"},
    {"drag51a", "Manure", "PatchSpot", {-1.9f, -0.4f, 0}, "the end of the soil mound"},
    {"drag52a", "Frog", "FrogSpot", {0.8f, -0.6f, 0}, "the frog's place beside the princess"},
    {"drag53a", "Lamb", "GirlSpot", {0.2f, 2.3f, 0}, "the bow in the girl's hair"},
    {"drag53a", "Batter", "OvenSpot", {1.3f, -1.2f, 0}, "the oven's lower corner"},
    {"drag54a", "Burger", "BoySpot", {0, 2.0f, 0}, "the boy's head"},
    {"drag54a", "HotDog", "BoySpot", {1.5f, -0.4f, 0}, "the boy's hand"},
    {"drag55a", "Mask", "GirlSpot", {-1.5f, 0.35f, 0}, "the girl's face"},
    {"drag55a", "Mask", "GirlSpot", {2.4f, 0, 0}, "the foot of her blanket"},
    {"drag56a", "Beer", "DadSpot", {0, 2.1f, 0}, "the top of Dad's head"},
    {"drag56a", "Beer", "DadSpot", {0.3f, -2.3f, 0}, "Dad's shoes"},
    {"drag56a", "IceCream", "KidSpot", {0, 1.9f, 0}, "the kid's cap"},
    {"drag56a", "Smoothie", "MomSpot", {0, 2.1f, 0}, "Mum's sun hat"},
    {"drag57", "Paint", "PainterSpot", {0.1f, 2.7f, 0}, "the painter's paper hat"},
    {"drag57", "Tape", "PainterSpot", {0.3f, -2.5f, 0}, "the painter's boots"},
    {"drag58a", "Skateboard", "BoySpot", {0, 2.7f, 0}, "the boy's cap"},
    {"drag58a", "Skateboard", "BoySpot", {0.3f, -2.4f, 0}, "the boy's shoes"},
    {"drag59a", "Hammer", "ManSpot", {0, 2.4f, 0}, "the top of the handyman's head"},
    {"drag59a", "Nail", "ManSpot", {0.2f, -2.4f, 0}, "the handyman's boots"},
    {"drag60a", "Map", "GirlSpot", {0, 2.4f, 0}, "the lady's beret"},
    {"drag60a", "Map", "GirlSpot", {0.2f, -2.4f, 0}, "the lady's shoes"},
    {"drag62a", "Skewer", "GrillSpot", {-1.3f, 0.6f, 0}, "the rim of the grill"},
    {"drag62a", "Chili", "GrillSpot", {0.6f, -1.3f, 0}, "the grill's legs"},
    {"drag64a", "Toothbrush", "BoySpot", {0.8f, 2.0f, 0}, "the top of the boy's head"},
    {"drag64a", "Toothbrush", "BoySpot", {0, -2.2f, 0}, "the hem of his pyjamas"},
    {"drag65a", "Remote", "GrandpaSpot", {0, 1.4f, 0}, "Grandpa's bald head"},
    {"drag65a", "Remote", "GrandpaSpot", {1.5f, -1.6f, 0}, "the arm of his chair"},
    {"drag65a", "Plug", "SocketSpot", {0.45f, -0.4f, 0}, "the socket's corner"},
    {"drag70a", "Stove", "GrillSpot", {1.3f, 0.6f, 0}, "the rim of the grill"},
    {"drag70a", "Stove", "GrillSpot", {0.6f, -1.5f, 0}, "the foot of a grill leg"},
    {"drag72a", "Hat", "GrandpaSpot", {0, 2.4f, 0}, "the top of Grandpa's head"},
    {"drag72a", "Juice", "GrandpaSpot", {1.1f, -2.3f, 0}, "the hem of his shirt"},
    {"drag72ab", "Hat", "BoySpot", {0.3f, 2.0f, 0}, "the top of the boy's head"},
    {"drag72ab", "Gloves", "BoySpot", {-0.9f, -1.9f, 0}, "the hem of his coat"},
    {"drag75a", "Pot", "StoveSpot", {1.4f, -0.9f, 0}, "the stove's lower corner"},
    {"drag75a", "Carrots", "RabbitSpot", {0.3f, 1.8f, 0}, "the rabbit's ear"},
    {"drag75a", "Carrots", "RabbitSpot", {0.8f, -1.7f, 0}, "the chopping board"},
    {"drag78a", "Net", "RimSpot", {-1.4f, 1.0f, 0}, "the backboard's corner"},
    {"drag78a", "Ball", "RackSpot", {0.9f, -0.5f, 0}, "the basket's leg"},
    {"drag79a", "Posts", "RackSpot", {1.2f, 1.8f, 0}, "the top corner of the rack's outline"},
    {"drag79a", "Posts", "RackSpot", {-1.0f, -1.9f, 0}, "the foot of the rack's outline"},
    {"drag80a", "Handle", "CaseSpot", {1.7f, 1.0f, 0}, "the case's top corner"},
    {"drag80a", "Handle", "CaseSpot", {-1.6f, -0.9f, 0}, "the case's lower corner"},
    {"drag81a", "Glass", "WindowSpot", {-1.3f, -1.2f, 0}, "the window's lower corner"},
    {"drag81a", "Glass", "WindowSpot", {1.3f, 1.2f, 0}, "the window's upper corner"},
    {"drag87a", "HourHand", "ClockSpot", {3.2f, -0.2f, 0}, "the clock's wooden rim"},
    {"drag87a", "Cog", "CogSpot", {0.6f, 0.4f, 0}, "the edge of the cog window"},
    {"drag88a", "NeckPillow", "ManSpot", {1.0f, -2.3f, 0}, "the traveller's knees"},
    {"drag88ab", "Number2", "Slot2", {0.55f, -0.5f, 0}, "the corner of the middle wheel"},
    {"drag89a", "Treadmill", "JoggerSpot", {0.2f, 2.5f, 0}, "the jogger's head"},
    {"drag89ab", "Desk", "DeskSpot", {1.5f, -0.6f, 0}, "the desk mark's corner"},
    {"drag89ab", "Chair", "ChairSpot", {0.6f, -0.9f, 0}, "the foot of the chair mark"},
    {"drag90a", "Torch", "BoySpot", {-0.2f, 2.0f, 0}, "the top of the boy's head"},
    {"drag90ab", "Pan", "StoveSpot", {1.6f, -1.6f, 0}, "the oven door"},
    {"drag90ab", "Pan", "StoveSpot", {-2.2f, 1.6f, 0}, "the end of the hob"},
    {"drag91a", "Burger", "BoySpot", {0.3f, -1.8f, 0}, "the hem of the boy's T-shirt"},
    {"drag91a", "Burger", "BoySpot", {-0.2f, 2.0f, 0}, "the top of the boy's head"},
    {"drag92a", "Clipper", "HandSpot", {0, 2.2f, 0}, "the tips of her fingers"},
    {"drag92a", "Clipper", "HandSpot", {-1.6f, -0.9f, 0}, "her thumb"},
    {"drag92ab", "Bolt", "CloudSpot", {-1.5f, -0.2f, 0}, "the cloud's left end"},
    {"drag93ab", "Shower", "DogSpot", {2.1f, 0.2f, 0}, "the dog's tail"},
    {"drag93ab", "Shower", "DogSpot", {-2.1f, 0.7f, 0}, "the dog's ear"},
    {"drag94a", "Tail", "GirlSpot", {0, 2.8f, 0}, "the top of the girl's head"},
    {"drag94a", "Tail", "GirlSpot", {0, -2.7f, 0}, "the girl's feet"},
    {"drag94ab", "Chalk", "BoardSpot", {-3.4f, -2.0f, 0}, "the blackboard's lower corner"},
    {"drag95ab", "Head", "RobotSpot", {0.9f, -2.3f, 0}, "the robot's wheel"},
    {"drag96a", "Hat", "MagicianSpot", {0, 2.7f, 0}, "the top of the magician's head"},
    {"drag96a", "Wand", "MagicianSpot", {0.3f, -3.4f, 0}, "the magician's shoes"},
    {"drag96ab", "Hose", "HouseSpot", {0.6f, 1.7f, 0}, "the house's roof"},
    {"drag96ab", "Hose", "HouseSpot", {-1.4f, -1.8f, 0}, "the foot of the house's wall"},
    {"drag97a", "Coat", "GirlSpot", {0, 2.4f, 0}, "the top of the girl's head"},
    {"drag97a", "Coat", "GirlSpot", {0.2f, -2.4f, 0}, "the girl's feet"},
    {"drag98a", "Dog", "KennelSpot", {0, 1.3f, 0}, "the top of the kennel's roof"},
    {"drag98a", "Cat", "BasketSpot", {-1.4f, -0.6f, 0}, "the basket's rim"},
    {"drag98ab", "Eyeball", "BoySpot", {0, 3.1f, 0}, "the boy's hair"},
    {"drag98ab", "Rags", "BoySpot", {0.4f, -3.1f, 0}, "the boy's trainers"},
    {"drag99a", "Top", "GirlSpot", {0, 3.2f, 0}, "the girl's ponytail"},
    {"drag99a", "Scissors", "GirlSpot", {0.9f, -1.6f, 0}, "the side of the long skirt"},
    {"drag100a", "Heart", "CardSpot", {2.8f, 2.0f, 0}, "the card's top corner"},
    {"drag100a", "Star", "CardSpot", {-2.8f, -2.0f, 0}, "the card's bottom corner"},
    {"drag100ab", "Teddy", "BabySpot", {-0.4f, 1.5f, 0}, "the top of the baby's head"},
    {"drag100ab", "Pacifier", "BabySpot", {1.9f, -0.6f, 0}, "the baby's side of the quilt"},
    {"drag101a", "Cupboard", "CupboardSpot", {1.2f, 1.4f, 0}, "the cupboard outline's top corner"},
    {"drag101a", "Stove", "StoveSpot", {-1.0f, -1.5f, 0}, "the cooker outline's foot"},
    {"drag102a", "Jacket", "SingerSpot", {0, 3.1f, 0}, "the singer's hair"},
    {"drag102a", "Jacket", "SingerSpot", {0.4f, -3.1f, 0}, "the singer's boots"},
    {"drag102a", "Speaker", "SpeakerSpot", {0.6f, -1.0f, 0}, "the tape cross"},
    {"drag103a", "Hammer", "BenchSpot", {-1.5f, -1.2f, 0}, "the end of the planks"},
    {"drag103ab", "Scissors", "MayorSpot", {0, 2.9f, 0}, "the mayor's head"},
    {"drag103ab", "Scissors", "MayorSpot", {0.3f, -3.1f, 0}, "the mayor's shoes"},
    {"drag104ab", "Key", "RocketSpot", {0, 2.9f, 0}, "the rocket's nose"},
    {"drag104ab", "Key", "RocketSpot", {-1.2f, -1.9f, 0}, "the rocket's fin"},
    {"drag105ab", "Bed", "BedSpot", {1.3f, -1.2f, 0}, "the foot of the bed's outline"},
    {"drag107a", "Plank", "KennelSpot", {-1.0f, 1.9f, 0}, "the kennel's roof"},
    {"drag107a", "Plank", "KennelSpot", {2.1f, -2.3f, 0}, "the kennel's lower corner"},
    {"drag108a", "Star", "TreeSpot", {0, 3.3f, 0}, "the top of the tree"},
    {"drag108a", "Bell", "TreeSpot", {2.5f, -2.5f, 0}, "the tree's lowest branch"},
    {"drag109a", "Shake", "BoySpot", {0, 1.6f, 0}, "the boy's head"},
    {"drag109a", "Shake", "BoySpot", {0.2f, -1.6f, 0}, "the boy's feet"},
    {"drag110ab", "Hose", "SheepSpot", {-1.6f, 0.8f, 0}, "the sheep's head"},
    {"drag110ab", "Hose", "SheepSpot", {1.9f, 0.6f, 0}, "the sheep's woolly back"},
    {"drag111a", "Wig", "BoySpot", {0, 2.0f, 0}, "the boy's hair"},
    {"drag111a", "Gown", "BoySpot", {0.2f, -2.1f, 0}, "the boy's feet"},
    {"drag112ab", "Cap", "BoySpot", {0, 1.9f, 0}, "the boy's head"},
    {"drag112ab", "Boots", "BoySpot", {0.2f, -1.9f, 0}, "the boy's slippers"},
    {"drag114a", "Coat", "TamerSpot", {0, 1.7f, 0}, "the tamer's hat"},
    {"drag114a", "Whip", "TamerSpot", {0.2f, -1.7f, 0}, "the tamer's boots"},
    {"drag115a", "Head", "MonsterSpot", {0.6f, -1.15f, 0}, "the monster's foot"},
    {"drag115a", "Head", "MonsterSpot", {0, 0.9f, 0}, "the monster's torn neck"},
    {"drag116a", "Plate", "TableSpot", {1.9f, -0.3f, 0}, "the end of the table"},
    {"drag116a", "Plate", "TableSpot", {0, 1.9f, 0}, "the boy's hair"},
    {"drag117a", "Cape", "HeroSpot", {0, 1.6f, 0}, "the boy's hair"},
    {"drag117a", "Cape", "HeroSpot", {0.4f, -1.7f, 0}, "the boy's shoes"},
    {"drag119a", "Key", "BoxSpot", {-0.9f, 1.1f, 0}, "the control box's top corner"},
    {"drag119ab", "Magnet", "LineSpot", {0, -2.0f, 0}, "the end of the fishing line"},
    {"drag119ab", "Crank", "ReelSpot", {0.3f, 0.35f, 0}, "the rim of the reel"},
    {"drag120ab", "Collar", "PuppySpot", {0.8f, 1.7f, 0}, "the puppy's ear"},
    {"drag120ab", "Collar", "PuppySpot", {0.35f, -1.75f, 0}, "the puppy's paws"},
};

// One test per level, so that the table runs in parallel and no one test outgrows its time.
std::vector<std::string> LevelsWithDrops() {
  // Holds strings, not the table's pointers, so that the search below compares the text of the
  // names. Two equal literals need not share one address, and comparing pointers could then list a
  // level twice.
  std::vector<std::string> levels;
  // Keeps a level at its first row and skips it afterwards: the two drag27a rows and the two
  // drag28a rows leave just drag27a, drag28a. The search covers the whole list, so a level's rows
  // need not stand together. Without it a level would be listed once per row, and GoogleTest
  // refuses two parameters with the same test name.
  for (const EdgeDrop& drop : kDrops)
    if (std::find(levels.begin(), levels.end(), drop.level) == levels.end()) levels.push_back(drop.level);
  return levels;
}

// LevelFixture already brings GoogleTest's Test base, so only the parameter interface is added;
// TestWithParam would bring in a second Test. The leading colons on ::testing matter: inside
// marble::testing a plain testing would find this namespace instead of GoogleTest's.
class DropReach : public LevelFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(DropReach, ADropNearTheEdgeOfTheDrawnTargetIsTaken) {
  // Each test walks the whole table and plays its own level's rows. The parameter was taken from
  // this same table, so at least one row matches and the test cannot pass without a drop.
  for (const EdgeDrop& drop : kDrops) {
    // A string stands on the right, so this compares text, and the whole name must match: the test
    // for drag72a skips the rows of drag72ab.
    if (drop.level != GetParam()) continue;
    // Names the row in any failure below, for example "drag27a: Bamboo on the panda's ears". It
    // lasts for one pass of the loop, so a failure carries its own row's text. The std::string
    // comes first because two plain C strings cannot be joined with +.
    SCOPED_TRACE(std::string(drop.level) + ": " + drop.piece + " on " + drop.where);
    // Opened for each row, not once per test. With Boat already taken by the first drag28a row,
    // isDrag would be false before the second drop, and that row would pass without showing
    // anything.
    OpenLevel(drop.level);
    // The target's position is read after the level is open, so moving a target in its level needs
    // no change to the table. For Spray on the front bumper the piece is let go 3.6 right of
    // CarSpot and 0.3 below it. The check that follows does not end the test when it fails, so the
    // level's other rows are still tried.
    DragTo(drop.piece, At(drop.target) + drop.offset);
    // Taken: the piece moves no more (a level's one uncounted piece raises no count).
    EXPECT_FALSE(Script(drop.piece).isDrag);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, DropReach, ::testing::ValuesIn(LevelsWithDrops()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace marble::testing
