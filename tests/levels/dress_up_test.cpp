// The levels where a character is given its things one by one: each shipped level played in every
// order it allows. The last arrival wins (the fly level 2 s after it, the car wash and the queen
// 3 s after it), no earlier one does, and afterwards the character shows what the script put on it
// and has lost what it took off. A new level of this shape adds a row to kLevels.
#include <algorithm>
#include <numeric>

#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

struct Shows {
  const char* slot;
  const char* attachment;  // "" for an empty slot
};

struct Item {
  const char* piece;
  const char* target;
  std::vector<Shows> after;  // what its arrival changes on the character
  const char* plays = nullptr;  // the animation its arrival starts, if it starts one
};

struct LevelCase {
  const char* level;
  const char* character;
  std::vector<Item> items;  // in the order the level asks for, when it asks for one
  bool anyOrder;
  std::vector<Shows> atStart;  // what the character shows before any piece is in
  std::vector<Shows> atWin;    // what the win itself changes
  const char* background;      // shown at the win, or nullptr
  const char* finalAnimation;  // nullptr: the character plays nothing new all level
  double winDelay;  // seconds from the last arrival to the win
};

const LevelCase kLevels[] = {
    {"dg", "Scarecrow",
     {{"Log", "PoleSpot", {}, "stand"}, {"Straw", "StrawSpot", {{"leaf", "leaf_TURNON"}}}, {"Coat", "CoatSpot", {}}},
     false, {}, {}, nullptr, "scare", 0},
    {"drag6a", "Streamer",
     {{"Headphones", "HeadSpot", {{"TurnOn-headphone_1", "TurnOn-headphone_1"}, {"TurnOn-headphone_2", "TurnOn-headphone_2"}}},
      {"Mic", "MicSpot", {{"TurnOn-mic", "mic"}}},
      {"Gamepad", "PadSpot", {{"TurnOn-taycam", "TurnOn-taycam"}}}},
     true, {{"TurnOn-mic", ""}, {"TurnOn-headphone_1", ""}, {"TurnOn-headphone_2", ""}, {"TurnOn-taycam", ""}}, {}, nullptr, "live", 0},
    {"drag7a", "Boy",
     {{"Cap", "HatSpot", {{"TurnOn-hat", "lv7/TurnOn-hat"}}}, {"Belt", "BeltSpot", {{"TurnOn-belt", "lv7/TurnOn-belt"}}}},
     true, {{"TurnOn-belt", ""}, {"TurnOn-hat", ""}}, {}, nullptr, "cool", 0},
    {"drag9a", "Boy",
     {{"Honey", "HoneySpot", {{"TurnOn-honey", "TurnOn-honey"}}},
      {"Newspaper", "PaperSpot", {{"TurnOn-paper", "TurnOn-paper"}, {"victor", "victor"}}}},
     false, {{"TurnOn-paper", ""}, {"TurnOn-honey", ""}}, {}, nullptr, "yum", 2},
    {"drag10a", "Jester",
     {{"Makeup", "FaceSpot", {{"TurnOff-Head", ""}}},
      {"OrangeShirt", "ShirtSpot", {{"TurnOn-ao", "lv10/TurnOn-ao"}}},
      {"Balloon", "PantsSpot", {{"TurnOn-quan", "lv10/TurnOn-quan"}}}},
     true, {{"TurnOn-ao", ""}, {"TurnOn-quan", ""}}, {{"TurnOff-Head", ""}, {"TurnOff-toc", ""}}, nullptr, "show", 0},
    {"drag11a", "Boy",
     {{"Comb", "HairSpot", {{"TurnOff-toc", ""}}},
      {"Scissors", "TagSpot", {{"TurnOff-day", ""}}},
      {"Phone", "PhoneSpot", {{"TurnOn-phone", "TurnOn-phone"}}}},
     true, {{"TurnOn-phone", ""}}, {}, nullptr, "selfie", 0},
    {"drag12a", "Girl",
     {{"Ribbon", "HairSpot", {{"TurnOff-toc1", ""}, {"TurnOff-toc2", ""}}},
      {"Scissors", "JumperSpot", {{"Turnoff-ao", ""}}},
      {"Phone", "PhoneSpot", {{"TurnOn-phone", "lv12/phone"}}}},
     true, {{"TurnOn-phone", ""}, {"wine", ""}}, {}, "Beach", "dance", 0},
    {"drag13a", "Girl",
     {{"Gown", "DressSpot", {{"TurnOn-vay", "TurnOn-vay"}}},
      {"Flowers", "FlowerSpot", {{"TurnOn-hoa", "TurnOn-hoa"}}},
      {"Crown", "CrownSpot", {{"TurnOn-dau", "TurnOn-dau"}}}},
     true, {{"TurnOn-hoa", ""}, {"TurnOn-vay", ""}, {"TurnOn-dau", ""}}, {}, "Ballroom", "twirl", 0},
    {"drag14a", "Stella",
     {{"MakeUp", "FaceSpot", {{"TurnOn-face", "TurnOn-face"}}},
      {"Hairdo", "HairSpot", {{"TurnOn-toc", "TurnOn-toc"}}},
      {"Dress", "DressSpot", {{"body", ""}}}},  // the bathrobe off: the stage dress shows
     true, {{"body", "body"}, {"TurnOn-face", ""}, {"TurnOn-toc", ""}}, {}, nullptr, nullptr, 0},
    {"drag15a", "Grandma",
     {{"Glasses", "GlassesSpot", {{"TurnOn-Grass", "TurnOn-Grass"}}}, {"Ribbon", "RibbonSpot", {{"TurnOn-hair", "hair_new"}}}},
     true, {{"TurnOn-Grass", ""}, {"TurnOn-hair", ""}}, {}, nullptr, "cheese", 0},
    {"drag21a", "Racer",
     {{"RedLamp", "LampSocket", {}},
      {"Plank", "Gap", {}},
      {"Hoverboard", "RacerSpot", {{"TurnOn-xe1", "TurnOn-xe1"}, {"TurnOn-xe2", "TurnOn-xe2"}, {"shadow", ""}}}},
     true, {{"TurnOn-xe1", ""}, {"TurnOn-xe2", ""}, {"dress_1", "dress_1"}}, {}, nullptr, "cheer", 0},
    {"drag23a", "Chef",
     {{"Hat", "ChefSpot", {{"TurnOn-hat", "TurnOn-hat"}}},
      {"Scarf", "ChefSpot", {{"TurnOn-khan", "TurnOn-khan"}}},
      {"Pan", "ChefSpot", {{"TurnOn-pan", "TurnOn-pan"}}}},
     true, {{"TurnOn-pan", ""}, {"TurnOn-khan", ""}, {"TurnOn-hat", ""}}, {}, nullptr, "proud", 0},
    // The car wash: each tool's look comes from its animation, so only the end is checked.
    {"drag29a", "Car",
     {{"Spray", "CarSpot", {}}, {"Towel", "CarSpot", {}}, {"Sponge", "CarSpot", {}}},
     false, {{"foam", ""}, {"shine", ""}}, {{"windows", "windows_clean"}, {"mud", ""}, {"foam", ""}, {"fly", ""}}, nullptr, "win", 3},
    {"drag30a", "Queen",
     {{"Comb", "HairSpot", {{"TurnOn-hair1", "TurnOn-hair1"}, {"TurnOn-hair2", "TurnOn-hair2"}, {"TurnOff-hair", ""}}},
      {"Crown", "CrownSpot", {{"TurnOn-crown", "TurnOn-crown"}}},
      {"Gown", "GownSpot", {{"clothes", "clothes"}}}},
     true, {{"TurnOn-crown", ""}, {"TurnOn-hair2", ""}, {"TurnOn-hair1", ""}}, {{"head", "face_happy"}, {"zzz", ""}}, nullptr, "parade", 3},
    {"drag36a", "Builder",
     {{"Goggles", "HeadSpot", {{"TurnOn-glasses", "TurnOn-glasses"}}},
      {"Vest", "BodySpot", {{"TurnOn-baoho", "TurnOn-baoho"}}},
      {"Hat", "HeadSpot", {{"TurnOn-hat", "TurnOn-hat"}}}},
     true, {{"TurnOn-glasses", ""}, {"TurnOn-baoho", ""}, {"TurnOn-hat", ""}}, {{"head", "head_happy"}, {"drill", "drill"}}, nullptr, "work", 0},
    // Cupid shoots the arrow away at the win, so only the bow is still in his hands.
    {"drag37a", "Cupid",
     {{"Bow", "CupidSpot", {{"TurnOn-bowl", "TurnOn-bowl"}}}, {"Arrow", "CupidSpot", {}}},
     false, {{"TurnOn-bowl", ""}, {"TurnOn-arrow", ""}}, {{"TurnOn-arrow", ""}, {"heart", "big_heart"}, {"tearLeft", ""}}, nullptr, "love", 2},
    // The baby-proofing: whichever comes last, the cabinet ends locked and the gate closed.
    {"drag39a", "Room",
     {{"Key", "CabinetSpot", {}}, {"Gate", "StairsSpot", {{"TurnOn-thanhchan", "TurnOn-thanhchan"}}}},
     true, {{"TurnOn-thanhchan", ""}, {"padlock", ""}}, {{"padlock", "padlock"}, {"door", "door_shut"}, {"teddy", "teddy"}}, nullptr, "happy", 2.5},
    // Dressed as Santa, the costume pieces stay on while he laughs.
    {"drag41a", "Grandpa",
     {{"Beard", "HeadSpot", {{"TurnOn-rau", "beard_1"}, {"TurnOn-kinh", "glasses"}}},
      {"Hat", "HeadSpot", {{"TurnOn-mu", "hat"}}},
      {"Coat", "BodySpot", {{"TurnOn-ao", "coat"}}}},
     true, {{"TurnOn-rau", ""}, {"TurnOn-ao", ""}, {"TurnOn-mu", ""}, {"TurnOn-kinh", ""}}, {{"head", "head_jolly"}, {"sack", "sack"}},
     nullptr, "hoho", 0},
    // The scissors' snip takes the beard 1.3 s later, whenever they come.
    {"drag42a", "Castaway",
     {{"Glasses", "HeadSpot", {{"TurnOn-kinh", "TurnOn-kinh"}}},
      {"Jacket", "BodySpot", {{"TurnOn-ao", "TurnOn-ao"}}},
      {"Scissors", "BeardSpot", {}, "snip"}},
     true, {{"TurnOn-ao", ""}, {"TurnOn-kinh", ""}, {"TurnOff-rau", "TurnOff-rau"}}, {{"TurnOff-rau", ""}, {"head", "head_clean"}}, "Ship",
     "idle", 0},
    {"drag48a", "Musician",
     {{"Guitar", "MusicianSpot", {{"TurnOn-guitar", "TurnOn-guitar"}}},
      {"Hat", "MusicianSpot", {{"TurnOn-hat", "hat"}}},
      {"Cat", "MusicianSpot", {{"TurnOn-Cat", "TurnOn-Cat"}, {"TurnOn-Cat_duoi", "TurnOn-Cat_duoi"}}}},
     true, {{"TurnOn-hat", ""}, {"TurnOn-guitar", ""}, {"TurnOn-Cat", ""}, {"TurnOn-Cat_duoi", ""}, {"TurnOn-money", ""}},
     {{"TurnOn-money", "TurnOn-money"}}, nullptr, "cheer", 0},
    {"drag51a", "Patch",
     {{"Board", "PatchSpot", {{"TurnOn-board", "TurnOn-board"}}}, {"Manure", "PatchSpot", {}, "grow"}},
     true, {{"TurnOn-board", ""}}, {}, nullptr, "giant", 0.8},
    {"drag57", "Painter",
     {{"Mask", "PainterSpot", {{"TurnOn-mash", "TurnOn-mash"}}},
      {"Paint", "PainterSpot", {{"TurnOn-paint", "TurnOn-paint"}}},
      {"Tape", "PainterSpot", {{"TurnOn-tape", "TurnOn-tape"}}}},
     true, {{"TurnOn-mash", ""}, {"TurnOn-paint", ""}, {"TurnOn-tape", ""}, {"fresh_wall", ""}}, {{"fresh_wall", "fresh_wall"}}, nullptr, "paint", 0},
    // The handyman: the picture leaves the floor for the wall once the nail is in.
    {"drag59a", "Man",
     {{"Hammer", "ManSpot", {{"TurnOn-hammer", "thum_hammer"}}}, {"Nail", "ManSpot", {{"TurnOn-duc", "nail"}}}},
     true, {{"TurnOn-hammer", ""}, {"TurnOn-duc", ""}, {"wall_frame", ""}}, {{"wall_frame", "frame_hung"}, {"frame_floor", ""}}, nullptr, "proud", 3},
    {"drag62a", "Chef",
     {{"Skewer", "GrillSpot", {{"TurnOn-meat", "meat_1"}}}, {"Chili", "GrillSpot", {{"TurnOn-ot", "TurnOn-ot"}}}},
     true, {{"TurnOn-meat", ""}, {"TurnOn-ot", ""}}, {{"heart", "heart"}}, nullptr, "love", 2.5},
    // The traveller falls asleep with both on, and the noisy street outside gives way to the night.
    {"drag88a", "Man",
     {{"Headphones", "ManSpot", {{"TurnOn-headphone1", "TurnOn-headphone1"}, {"TurnOn-headphone2", "TurnOn-headphone2"}}},
      {"NeckPillow", "ManSpot", {{"TurnOn-goi", "TurnOn-goi"}}}},
     true, {{"TurnOn-goi", ""}, {"TurnOn-headphone1", ""}, {"TurnOn-headphone2", ""}}, {}, "QuietNight", "sleep", 0},
    {"drag89a", "Jogger",
     {{"Treadmill", "JoggerSpot", {{"TurnOn-maychay", "TurnOn-maychay"}}, "run"}},
     false, {{"TurnOn-maychay", ""}}, {}, nullptr, "run", 0},
    // The torchlight shows the monster on the wall is his coat.
    {"drag90a", "Boy",
     {{"Torch", "BoySpot", {{"TurnOn-denpin", "TurnOn-denpin"}}}, {"Battery", "BoySpot", {{"TurnOn-light", "light"}}}},
     false, {{"TurnOn-denpin", ""}, {"TurnOn-light", ""}, {"shadow", "monster"}}, {{"shadow", "coat"}}, nullptr, "brave", 0},
    // The crown's new pose keeps the tail; the trident sends her swimming among the dolphins.
    {"drag94a", "Girl",
     {{"Tail", "GirlSpot", {{"TurnOn-duoi", "TurnOn-duoi"}}},
      {"Starfish", "GirlSpot", {{"TurnOn-duoi", "TurnOn-duoi"}}, "queen"},
      {"Trident", "GirlSpot", {{"TurnOn-dinhba", "TurnOn-dinhba"}}, "swim"}},
     false, {{"TurnOn-duoi", ""}}, {{"crown", "crown"}, {"legs", ""}}, "Splash", "swim", 0},
    // With the hat and the wand the magician pulls a rabbit out of the hat and bows.
    {"drag96a", "Magician",
     {{"Hat", "MagicianSpot", {{"TurnOn-hat", "TurnOn-hat"}}}, {"Wand", "MagicianSpot", {{"TurnOn-wand", "TurnOn-wand"}}}},
     true, {{"TurnOn-hat", ""}, {"TurnOn-wand", ""}, {"rabbit", ""}}, {{"rabbit", "rabbit"}}, nullptr, "bow", 3},
    // The zombie costume: the face paint last, and he lurches off with his arm out.
    {"drag98ab", "Boy",
     {{"Eyeball", "BoySpot", {{"eye_L", "eye2_L"}, {"worm", ""}}},
      {"Rags", "BoySpot", {{"up_arm_L", "up_arm_zombie_L"}, {"low_arm_L", "low_arm_zombie_L"}}},
      {"Paint", "BoySpot", {{"low_arm_R", "low_arm2_R"}}, "win"}},
     false, {{"eye_L", "eye_L"}, {"worm", "worm"}, {"low_arm_R", "low_arm"}}, {{"head", "head_zombie"}}, nullptr, "win", 0},
    // Ready for the dance: the long skirt cut short, the new top, and the stockings last.
    {"drag99a", "Girl",
     {{"Scissors", "GirlSpot", {{"TurnOn-vay", "TurnOn-vay"}, {"TurnOf-vay", ""}}},
      {"Top", "GirlSpot", {{"TurnOn-body", "TurnOn-body"}}},
      {"Socks", "GirlSpot", {{"TurnOn-tat1", "TurnOn-tat1"}, {"TurnOn-tat2", "TurnOn-tat2"}}, "dance"}},
     false, {{"TurnOn-vay", ""}, {"TurnOn-body", ""}, {"TurnOn-tat1", ""}, {"TurnOf-vay", "TurnOf-vay"}}, {}, nullptr, "dance", 0},
    // The birthday card: both stickers, then the pen draws the smiley's eyes; the card plays nothing.
    {"drag100a", "Card",
     {{"Star", "CardSpot", {{"TurnOn-note2", "TurnOn-note2"}}}, {"Heart", "CardSpot", {{"TurnOn-note1", "TurnOn-note1"}}},
      {"Pen", "CardSpot", {{"TurnOn-eye1", "TurnOn-eye1"}, {"TurnOn-eye2", "TurnOn-eye2"}}}},
     false, {{"TurnOn-eye1", ""}, {"TurnOn-eye2", ""}, {"TurnOn-note1", ""}, {"TurnOn-note2", ""}}, {}, nullptr, nullptr, 0},
    // The rock star: the jacket starts him rocking; with the microphone the music notes fly.
    {"drag102a", "Singer",
     {{"Jacket", "SingerSpot", {}, "rock"}, {"Speaker", "SpeakerSpot", {}},
      {"Mic", "SingerSpot", {{"micro_TURNON", "micro_TURNON"}}}},
     false, {{"micro_TURNON", ""}, {"not_nhac_1", ""}, {"not_nhac_4", ""}, {"not_nhac_5", ""}},
     {{"not_nhac_1", "not_nhac_1"}, {"not_nhac_4", "not_nhac_2"}, {"not_nhac_5", "not_nhac_3"}, {"body", "jacket"}}, nullptr, "rock",
     0},
    // The head is sewn back on and she hugs her monster.
    {"drag115a", "Girl",
     {{"Head", "MonsterSpot", {{"head_blue_TURNON", "head_blue_TURNON"}}, "win"}},
     false, {{"head_blue_TURNON", ""}}, {}, nullptr, "win", 0},
    {"drag116a", "Diner",
     {{"Plate", "TableSpot", {{"plate", "plate_TURNON"}}}, {"Spaghetti", "TableSpot", {{"spaghetti", "spaghetti_TURNON"}}, "eat"}},
     false, {{"plate", ""}, {"spaghetti", ""}}, {}, nullptr, "eat", 0},
    // Caped and charmed, the boy takes off and hovers over the roofs.
    {"drag117a", "Hero",
     {{"Cape", "HeroSpot", {{"coat_1_TURNON", "coat_1_TURNON"}, {"coat_2_TURNON", "coat_2_TURNON"}}},
      {"Cord", "HeroSpot", {{"neckle_TURNON", "neckle_TURNON"}}},
      {"Amulet", "HeroSpot", {{"eye_neckle_TURNON", "eye_neckle_TURNON"}}, "fly"}},
     false, {{"coat_1_TURNON", ""}, {"coat_2_TURNON", ""}, {"neckle_TURNON", ""}, {"eye_neckle_TURNON", ""}}, {}, nullptr, "win", 2.5},
    // Grandpa's rod: the magnet and the crank in either order; the ring comes up on the magnet.
    {"drag119ab", "Grandpa",
     {{"Magnet", "LineSpot", {{"namcham_TURNON", "namcham_TURNON"}}},
      {"Crank", "ReelSpot", {{"tayquay_TURNON", "tayquay_TURNON"}}},
      {"Ring", "GrandpaSpot", {}, "reel"}},
     false, {{"namcham_TURNON", ""}, {"tayquay_TURNON", ""}, {"ring", ""}}, {{"ring", "ring"}, {"head", "head_happy"}}, nullptr, "cheer", 2.5},
    // The birthday puppy: collar first; the cake is set before it as it puts on its party hat.
    {"drag120ab", "Puppy",
     {{"Collar", "PuppySpot", {{"necklace_TurnON", "necklace"}}}, {"Cake", "PuppySpot", {}, "party"}},
     false, {{"necklace_TurnON", ""}, {"cake", ""}}, {{"cake", "cake"}, {"head", "head_happy"}}, nullptr, "party", 0},
};

class DressUpLevels : public LevelFixture {
 protected:
  // Lets the piece go a little off its target, so that it glides, and runs frames until it has
  // arrived (and hidden itself).
  void PlaceAndArrive(const Item& item) {
    DragTo(item.piece, At(item.target) + engine::Vec3{0.3f, -0.2f, 0});
    ASSERT_TRUE(Part(item.piece).activeSelf()) << item.piece << " arrived at its release, not after a glide";
    for (int frame = 0; frame < 60 && Part(item.piece).activeSelf(); ++frame) Frames(1);
    ASSERT_FALSE(Part(item.piece).activeSelf()) << item.piece << " never arrived";
  }
  void ExpectShowing(const LevelCase& level, const Item& item) {
    for (const Shows& s : item.after)
      EXPECT_EQ(Showing(level.character, s.slot), s.attachment) << item.piece << " → slot " << s.slot;
  }
};

TEST_F(DressUpLevels, EveryOrderWinsAtTheLastArrivalAndLeavesTheCharacterDressed) {
  for (const LevelCase& level : kLevels) {
    std::vector<std::size_t> order(level.items.size());
    std::iota(order.begin(), order.end(), 0);
    do {
      std::string played;
      for (std::size_t i : order) played += std::string(" ") + level.items[i].piece;
      SCOPED_TRACE(std::string(level.level) + ":" + played);
      OpenLevel(level.level);
      for (const Shows& s : level.atStart) EXPECT_EQ(Showing(level.character, s.slot), s.attachment) << s.slot;
      const std::size_t animationsAtStart = AnimationsPlayed(level.character).size();

      for (std::size_t n = 0; n < order.size(); ++n) {
        const Item& item = level.items[order[n]];
        PlaceAndArrive(item);
        if (HasFatalFailure()) return;
        ExpectShowing(level, item);
        if (item.plays) {
          EXPECT_EQ(AnimationsPlayed(level.character).back(), item.plays) << "after " << item.piece;
        }
        const bool last = n + 1 == order.size();
        EXPECT_EQ(won(), last && level.winDelay == 0) << "after " << item.piece;
        if (level.background) {
          EXPECT_EQ(Part(level.background).activeSelf(), last) << "after " << item.piece;
        }
      }
      if (level.winDelay > 0) {
        Seconds(level.winDelay - 0.05);
        EXPECT_FALSE(won()) << "won before its delay";
        Seconds(0.1);
        EXPECT_TRUE(won());
      }

      // The success animation loops a while without undoing what the pieces changed.
      Seconds(2);
      for (const Item& item : level.items) ExpectShowing(level, item);
      for (const Shows& s : level.atWin) EXPECT_EQ(Showing(level.character, s.slot), s.attachment) << "slot " << s.slot;
      if (level.finalAnimation) {
        EXPECT_EQ(AnimationsPlayed(level.character).back(), level.finalAnimation);
      } else {
        EXPECT_EQ(AnimationsPlayed(level.character).size(), animationsAtStart);
      }
      EXPECT_EQ(CountOf(level.items.front().piece), static_cast<std::int32_t>(level.items.size()));
    } while (level.anyOrder && std::next_permutation(order.begin(), order.end()));
  }
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
