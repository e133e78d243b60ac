/*
 * Holds fixed data that the ordered-roles and hint-order tests loop over, so that neither names a
 * level itself. A call to the accessor hands out one shared read-only list, and each test opens a
 * level by its row's name and lets go of the pieces on their targets in row order. The
 * ordered-roles test uses the turns to work out which drops must be refused; the hint-order test
 * uses the hint steps to work out which pointer must show. Position in a row therefore carries
 * meaning, and reordering pieces changes what is checked.
 */
#pragma once
// One row per shipped level for the tests that share a shape: its pieces in an order that wins,
// each with its target, the hint step its arrival clears and its turn. A new level adds its row
// here and is then played by the ordered-roles and hint-order tables.

#include <cstdint>
#include <vector>

namespace marble::testing {

// Both markers are negative so that they can't be mistaken for a count of pieces. The
// ordered-roles test skips a piece marked this way when it looks for early drops, so a row made
// only of such pieces is never opened there.
inline constexpr std::int32_t kAnyTime = -1;
// Both tests leave these pieces out when they play a row to its end. The ordered-roles test still
// drops each one on its target once, with nothing else placed, and expects it back home with its
// count unchanged.
inline constexpr std::int32_t kNever = -2;  // a decoy: refused wherever it is let go

// An aggregate filled by position, so the order of the fields is part of the table's format: a
// field put in the middle would shift the values of every row. Leaving off the last value gives a
// piece without a turn.
struct PieceRow {
  // The object's name in the level, or a path when it lies under another object, as in
  // "Baked/PicnicBasket".
  const char* piece;
  // A decoy needs one too, as the place where its refusal is tried. In drag18a the bucket is let
  // go on TrampolineSpot, the very spot that takes the trampoline.
  const char* target;
  // Steps count from 1 to 4, since the hint-order test looks up one of four flags with step - 1.
  // It makes that lookup for each piece that isn't a decoy, so in a row with hints only decoys may
  // have 0. The largest step in the row is taken as the level's number of steps, and a row whose
  // steps are all 0 is skipped.
  int hintStep;                   // 0 when it clears none
  // The ordered-roles test reads a count as the number of pieces from the front of the row that
  // must be in first. CatStencil in drag47a has 2, so it is tried with none placed and again after
  // CoffeePot, and each time the rest of the row is then played from there. A piece with turn n
  // thus belongs at index n, with no decoy before it, because those first pieces are placed
  // without skipping decoys.
  std::int32_t turn = kAnyTime;   // or the count at which it fits
};

// One row can lead to several runs: the ordered-roles test opens the level anew for each early
// drop. The turns 1, 2 and 3 in drag90ab make 1 + 2 + 3 = 6 openings, while the hint-order test
// opens it once.
struct LevelRow {
  const char* level;
  // The hint steps need not rise along the row. In drag2a they run 3, 1, 2: pointer 1 must stay
  // after BunnyCap, pointer 2 must show after Armbands, and none after Swimsuit.
  std::vector<PieceRow> pieces;  // in an order that wins; decoys anywhere
  // An upper limit, not an exact time: the ordered-roles test waits this long plus 0.1 s and only
  // then asks whether the level is won. For drag5a that is 1.9 s. A win that comes sooner passes
  // too; a value too small fails the test.
  double winWithin;              // seconds after the last piece has landed
};

inline const std::vector<LevelRow>& LevelRows() {
  // Built on the first call and kept until the program ends. As a local of an inline function it
  // is one object for all the test sources that include this header.
  static const std::vector<LevelRow> rows = {
      {"dg", {{"Log", "PoleSpot", 1}, {"Straw", "StrawSpot", 2, 1}, {"Coat", "CoatSpot", 3, 2}}, 0},
      {"drag2a", {{"BunnyCap", "CapSpot", 3}, {"Armbands", "ArmSpot", 1}, {"Swimsuit", "SuitSpot", 2}}, 0},
      {"drag3", {{"KeyF", "HoleF", 3}, {"Key3", "Hole3", 2}, {"ShiftKey", "ShiftHole", 1}}, 1.5},
      {"drag3a", {{"Milk", "MilkSpot", 3}, {"Teddy", "TeddySpot", 1}, {"Book", "BookSpot", 2}}, 0.8},
      {"drag4a", {{"Jacket", "JacketSpot", 2}, {"Helmet", "HatSpot", 1}, {"Parachute", "ParachuteSpot", 3, 2}}, 0},
      {"drag5a", {{"Bottle", "BottleSpot", 1}, {"Candy", "BottleMouth", 2, 1}}, 1.8},
      {"drag6a", {{"Gamepad", "PadSpot", 3}, {"Headphones", "HeadSpot", 1}, {"Mic", "MicSpot", 2}}, 0},
      {"drag7a", {{"Belt", "BeltSpot", 2}, {"Cap", "HatSpot", 1}}, 0},
      {"drag8a", {{"Scarf", "ScarfSpot", 3}, {"Hat", "HatSpot", 1}, {"Carrot", "NoseSpot", 2}}, 1},
      {"drag9a", {{"Honey", "HoneySpot", 1}, {"Newspaper", "PaperSpot", 2, 1}}, 2},
      {"drag10a", {{"Balloon", "PantsSpot", 3}, {"Makeup", "FaceSpot", 1}, {"OrangeShirt", "ShirtSpot", 2}}, 0},
      {"drag11a", {{"Phone", "PhoneSpot", 3}, {"Scissors", "TagSpot", 2}, {"Comb", "HairSpot", 1}}, 0},
      {"drag12a", {{"Phone", "PhoneSpot", 3}, {"Ribbon", "HairSpot", 1}, {"Scissors", "JumperSpot", 2}}, 0},
      {"drag13a", {{"Crown", "CrownSpot", 3}, {"Flowers", "FlowerSpot", 2}, {"Gown", "DressSpot", 1}}, 0},
      {"drag14a", {{"Dress", "DressSpot", 3}, {"MakeUp", "FaceSpot", 1}, {"Hairdo", "HairSpot", 2}}, 0},
      {"drag15a", {{"Ribbon", "RibbonSpot", 2}, {"Glasses", "GlassesSpot", 1}}, 0},
      {"drag16a", {{"Gift", "GiftSpot", 1}, {"Scissors", "RibbonSpot", 2, 1}}, 0.8},
      {"drag17a", {{"Drill", "DrillSpot", 1}, {"Corn", "CornSpot", 2, 1}}, 1},
      {"drag18a",
       {{"Bucket", "TrampolineSpot", 0, kNever}, {"Trampoline", "TrampolineSpot", 1},
        {"Banana", "TrampolineSpot", 0, kNever}, {"Sock", "TrampolineSpot", 0, kNever}},
       1.2},
      {"drag19a", {{"Nest", "NestSpot", 1}, {"Duck", "DuckSpot", 2, 1}, {"Eggs", "EggSpot", 3, 2}}, 1},
      {"drag34a", {{"Tub", "PuppySpot", 1}, {"Soap", "PuppySpot", 2, 1}, {"Duck", "PuppySpot", 3, 2}}, 0},
      {"drag35a", {{"Hose", "HedgeSpot", 1}, {"Trimmer", "HedgeSpot", 2, 1}}, 0},
      {"drag36a", {{"Hat", "HeadSpot", 3}, {"Goggles", "HeadSpot", 1}, {"Vest", "BodySpot", 2}}, 0},
      {"drag37a", {{"Bow", "CupidSpot", 1}, {"Arrow", "CupidSpot", 2, 1}}, 2},
      {"drag38a", {{"Rollers", "HairSpot", 1}, {"Hood", "HairSpot", 2, 1}}, 0.8},
      {"drag39a", {{"Gate", "StairsSpot", 2}, {"Key", "CabinetSpot", 1}}, 2.5},
      {"drag40a", {{"Clothes", "WardrobeSpot", 2}, {"Dress", "GirlSpot", 1}, {"Door", "WardrobeSpot", 3, 2}}, 0},
      {"drag41a", {{"Coat", "BodySpot", 3}, {"Hat", "HeadSpot", 2}, {"Beard", "HeadSpot", 1}}, 0},
      {"drag42a", {{"Scissors", "BeardSpot", 3}, {"Jacket", "BodySpot", 2}, {"Glasses", "HeadSpot", 1}}, 0},
      {"drag44a", {{"RedCrayon", "AppleSpot", 2}, {"BlackCrayon", "PenguinSpot", 1}, {"BlueCrayon", "WhaleSpot", 3}}, 0},
      // The shears' step is their touch of the tall grass, which shows the pink potion.
      {"drag45a", {{"Shears", "GrassSpot", 1}, {"PinkPotion", "BedSpot", 2}}, 0},
      {"drag46a", {{"BlueBalloon", "TableSpot", 2}, {"RedBalloon", "TableSpot", 1}, {"PinkBalloon", "TableSpot", 3}}, 0},
      {"drag47a", {{"CoffeePot", "CupSpot", 1}, {"Milk", "CupSpot", 2, 1}, {"CatStencil", "CupSpot", 3, 2}}, 0},
      {"drag48a", {{"Cat", "MusicianSpot", 3}, {"Guitar", "MusicianSpot", 1}, {"Hat", "MusicianSpot", 2}}, 0},
      {"drag49a", {{"Candle3", "CakeSpot", 3}, {"Candle1", "CakeSpot", 1}, {"Candle2", "CakeSpot", 2}}, 0},
      {"drag50a", {{"Puppy", "BasketSpot", 1}, {"Pillow", "BasketSpot", 2, 1}, {"Zzz", "ManSpot", 3}}, 0},
      {"drag51a", {{"Manure", "PatchSpot", 2}, {"Board", "PatchSpot", 1}}, 0.8},
      {"drag52a", {{"Frog", "FrogSpot", 1}, {"Crown", "FrogSpot", 2, 1}, {"Kiss", "FrogSpot", 3, 2}}, 2},
      {"drag53a",
       {{"Laundry", "GirlSpot", 0, kNever}, {"Batter", "OvenSpot", 2}, {"Lamb", "GirlSpot", 1},
        {"Baked/PicnicBasket", "GirlSpot", 3}},
       0},
      {"drag54a", {{"Pizza", "BoySpot", 2}, {"Burger", "BoySpot", 3}, {"HotDog", "BoySpot", 1}}, 2},
      {"drag55a", {{"Mask", "GirlSpot", 1}, {"Fence", "DreamSpot", 2, 1}, {"Sheep", "DreamSpot", 3, 2}}, 0},
      {"drag56a", {{"Smoothie", "MomSpot", 2}, {"Beer", "DadSpot", 3}, {"IceCream", "KidSpot", 1}}, 0},
      {"drag57", {{"Tape", "PainterSpot", 3}, {"Mask", "PainterSpot", 1}, {"Paint", "PainterSpot", 2}}, 0},
      {"drag58a", {{"Skateboard", "BoySpot", 1}, {"Rocket", "BoySpot", 2, 1}}, 2},
      {"drag59a", {{"Nail", "ManSpot", 2}, {"Hammer", "ManSpot", 1}}, 3},
      {"drag60a", {{"Map", "GirlSpot", 1}, {"Newspaper", "ManSpot", 2, 1}, {"Scissors", "ManSpot", 3, 2}}, 0},
      {"drag62a", {{"Chili", "GrillSpot", 2}, {"Skewer", "GrillSpot", 1}}, 2.5},
      {"drag70a", {{"Stove", "GrillSpot", 1}, {"Meat", "GrillSpot", 2, 1}, {"Salt", "GrillSpot", 3, 2}}, 2.5},
      {"drag72a", {{"Hat", "GrandpaSpot", 2}, {"Juice", "GrandpaSpot", 1}, {"Teeth", "GrandpaSpot", 3, 2}}, 0},
      {"drag73b",
       {{"Teddy", "BabySpot", 0, kNever}, {"Duck", "BabySpot", 0, kNever}, {"Ball", "BabySpot", 0, kNever}, {"Bottle", "BabySpot", 1}},
       1.6},
      {"drag87a", {{"HourHand", "ClockSpot", 1}, {"Cog", "CogSpot", 3}, {"MinuteHand", "ClockSpot", 2}}, 0},
      {"drag88a", {{"NeckPillow", "ManSpot", 2}, {"Headphones", "ManSpot", 1}}, 0},
      {"drag88ab", {{"Number7", "Slot7", 3}, {"Number6", "Slot6", 1}, {"Number2", "Slot2", 2}}, 0},
      {"drag89a", {{"Treadmill", "JoggerSpot", 1}}, 0},
      {"drag89ab", {{"Desk", "DeskSpot", 2}, {"Chair", "ChairSpot", 3}, {"Shelf", "ShelfSpot", 1}}, 0},
      {"drag90a", {{"Torch", "BoySpot", 1}, {"Battery", "BoySpot", 2, 1}}, 0},
      {"drag90ab", {{"Pan", "StoveSpot", 1}, {"Butter", "StoveSpot", 2, 1}, {"Meat", "StoveSpot", 3, 2}, {"Pepper", "StoveSpot", 4, 3}}, 0},
      {"drag91a", {{"Burger", "BoySpot", 1}, {"Cheese", "BoardSpot", 2, 1}, {"Knife", "BoardSpot", 3, 2}, {"Slice", "BoySpot", 4}}, 0},
      {"drag91ab", {{"Coin", "CoinSpot", 3}, {"Hook", "HookSpot", 1}, {"Lever", "LeverSpot", 2}}, 0},
      {"drag92a", {{"Clipper", "HandSpot", 1}, {"File", "HandSpot", 2, 1}, {"Polish", "HandSpot", 3, 2}}, 0},
      {"drag93ab", {{"Shower", "DogSpot", 1}, {"Clippers", "DogSpot", 2, 1}, {"Bow", "DogSpot", 3, 2}}, 0},
      {"drag94a", {{"Tail", "GirlSpot", 1}, {"Starfish", "GirlSpot", 2, 1}, {"Trident", "GirlSpot", 3, 2}}, 0},
      {"drag94ab",
       {{"Pencil", "BoardSpot", 0, kNever}, {"Crayon", "BoardSpot", 0, kNever}, {"Chalk", "BoardSpot", 1},
        {"Brush", "BoardSpot", 0, kNever}},
       0},
      {"drag96a", {{"Wand", "MagicianSpot", 2}, {"Hat", "MagicianSpot", 1}}, 3},
      {"drag96ab", {{"Hose", "HouseSpot", 1}, {"Trimmer", "BushSpot", 2, 1}}, 2},
      {"drag97a",
       {{"IceCream", "GirlSpot", 0, kNever}, {"Fan", "GirlSpot", 0, kNever}, {"Coat", "GirlSpot", 1},
        {"Sunglasses", "GirlSpot", 0, kNever}},
       0},
      {"drag98a", {{"Cat", "BasketSpot", 3}, {"Panda", "BambooSpot", 1}, {"Dog", "KennelSpot", 2}}, 0},
      {"drag98ab", {{"Rags", "BoySpot", 2}, {"Eyeball", "BoySpot", 1}, {"Paint", "BoySpot", 3, 2}}, 0},
      {"drag99a", {{"Top", "GirlSpot", 2}, {"Scissors", "GirlSpot", 1}, {"Socks", "GirlSpot", 3, 2}}, 0},
      {"drag99ab", {{"Ball", "PawSpot", 0, kNever}, {"Thorn", "Ouch", 1}, {"Banana", "PawSpot", 0, kNever}}, 1.3},
      {"drag100a", {{"Star", "CardSpot", 1}, {"Heart", "CardSpot", 2}, {"Pen", "CardSpot", 3, 2}}, 0},
      {"drag100ab", {{"Teddy", "BabySpot", 2}, {"Pacifier", "BabySpot", 1}}, 0},  // the cradle wins
      {"drag101a", {{"Stove", "StoveSpot", 3}, {"Cupboard", "CupboardSpot", 2}, {"Table", "TableSpot", 1}}, 0},
      {"drag102a", {{"Speaker", "SpeakerSpot", 2}, {"Jacket", "SingerSpot", 1}, {"Mic", "SingerSpot", 3, 2}}, 0},
      {"drag103a", {{"Hammer", "BenchSpot", 1}, {"Saw", "BenchSpot", 2, 1}, {"Spray", "BenchSpot", 3, 2}}, 2.5},
      {"drag103ab", {{"Scissors", "MayorSpot", 1}}, 0},
      {"drag104ab", {{"Key", "RocketSpot", 1}}, 2},
      {"drag105ab", {{"Bed", "BedSpot", 3}, {"Chair", "ChairSpot", 2}, {"Rug", "RugSpot", 1}}, 0},
      {"drag107a", {{"Plank", "KennelSpot", 1}, {"Nail", "KennelSpot", 2, 1}, {"Hammer", "KennelSpot", 3, 2}}, 3},
      {"drag108a", {{"Bell", "TreeSpot", 3}, {"Star", "TreeSpot", 1}, {"Bauble", "TreeSpot", 2}}, 0.8},
      {"drag110ab", {{"Hose", "SheepSpot", 1}, {"Trimmer", "SheepSpot", 2, 1}}, 2},
      {"drag111a", {{"Gown", "BoySpot", 2}, {"Wig", "BoySpot", 1}, {"Slippers", "BoySpot", 3, 2}}, 0},
      {"drag112ab", {{"Boots", "BoySpot", 3}, {"Cap", "BoySpot", 1}, {"Kit", "BoySpot", 2}}, 2.5},
      {"drag114a", {{"Whip", "TamerSpot", 2}, {"Coat", "TamerSpot", 1}}, 2},
      {"drag115a", {{"Head", "MonsterSpot", 1}}, 0},
      {"drag116a", {{"Plate", "TableSpot", 1}, {"Spaghetti", "TableSpot", 2, 1}}, 0},
      {"drag117a", {{"Cape", "HeroSpot", 1}, {"Cord", "HeroSpot", 2, 1}, {"Amulet", "HeroSpot", 3, 2}}, 2.5},
      {"drag118a", {{"Roll", "BoySpot", 1}}, 0},
      {"drag119ab", {{"Crank", "ReelSpot", 2}, {"Magnet", "LineSpot", 1}, {"Ring", "GrandpaSpot", 3, 2}}, 2.5},
      {"drag120ab", {{"Collar", "PuppySpot", 1}, {"Cake", "PuppySpot", 2, 1}}, 0},
  };
  return rows;
}

}  // namespace marble::testing
