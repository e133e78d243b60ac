// Templates and records read by one asset database are taken as they are by the next one on the
// same folder, for as long as every file they were read from is unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "tests/support/temp_dir.h"

namespace marble {
namespace {

using testing::TempDir;

// Unlike Tally, this record sets no kChangedInMemory flag, so the tests expect one database to
// hand on what another read, as long as the file is unchanged.
struct Chord {
  static void Reflect(Reflector<Chord>& r) { r.field("notes", &Chord::notes); }
  std::vector<std::int32_t> notes;
};

// A record the game rewrites in memory while it runs.
struct Tally {
  static void Reflect(Reflector<Tally>& r) { r.field("count", &Tally::count); }
  // The last test shows what the flag does: a Tally, and a template that refers to one, is read
  // anew by each database instead of being shared.
  static constexpr bool kChangedInMemory = true;
  std::int32_t count = 0;
};

// Each Asset field ties the template to one more file. Box leaves tally unset unless the caller
// adds it, so most tests depend on three files.
class Jukebox : public Component {
 public:
  static void Reflect(Reflector<Jukebox>& r) {
    r.field("title", &Jukebox::title).field("chord", &Jukebox::chord).field("clip", &Jukebox::clip).field("tally", &Jukebox::tally);
  }
  std::string title;
  Asset<Chord> chord;
  Asset<AudioClip> clip;
  Asset<Tally> tally;
};
MARBLE_COMPONENT(Jukebox)

// A 16-bit mono PCM WAV file of `frames` silent frames.
std::string SilentWav(std::uint32_t rate, std::uint32_t frames) {
  // Lowest byte first, as WAV wants it: little(16000, 4) gives the bytes 80 3e 00 00, because
  // 16000 is 0x3e80.
  auto little = [](std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
  };
  // The RIFF size counts what follows its own eight bytes: 36 of header plus two per frame. For
  // 800 frames that is 1636, with 1600 in the data chunk.
  return "RIFF" + little(36 + frames * 2, 4) + "WAVE" + "fmt " + little(16, 4) + little(1, 2) + little(1, 2) +
         little(rate, 4) + little(rate * 2, 4) + little(2, 2) + little(16, 2) + "data" + little(frames * 2, 4) +
         std::string(frames * 2, '\0');
}

// Both arguments go into the JSON as they are. The title must need no escaping, and extra must
// start with a comma, because it continues the fields object right after clip.
std::string Box(const std::string& title, const std::string& extra = "") {
  return R"({"template": {"name": "Box", "components": [{"type": "Jukebox", "fields": {"title": ")" + title +
         R"(", "chord": "assets/chord", "clip": "sounds/hum")" + extra + "}}]}}";
}

// There is no null check, so the root must carry a Jukebox. The reference points into the prefab,
// and the caller has to hold that while using it.
const Jukebox& BoxOf(const Prefab& prefab) { return *prefab.root().GetComponent<Jukebox>(); }

class KeptAssetsTest : public ::testing::Test {
 protected:
  // Also called by hand in the loop over changes, to put the three files back to their first
  // contents.
  void SetUp() override {
    data.Write("levels/box.json", Box("aaaa"));
    data.Write("assets/chord.json", R"({"asset": "Chord", "fields": {"notes": [1, 2]}})");
    data.Write("sounds/hum.wav", SilentWav(8000, 800));
  }
  TempDir data;
};

TEST_F(KeptAssetsTest, AnotherDatabaseOnTheSameFolderTakesWhatWasRead) {
  AssetDatabase first(data.path());
  const auto box = first.Load<Prefab>("levels/box");
  AssetDatabase second(data.path() / "levels" / "..");  // the same folder, named otherwise
  // This compares identity, not content: the last check of this test has the same bytes in another
  // folder and expects a different prefab.
  EXPECT_EQ(second.Load<Prefab>("levels/box"), box);
  EXPECT_EQ(second.Load<Chord>("assets/chord"), BoxOf(*box).chord.shared()) << "with what it used";
  EXPECT_EQ(second.Load<AudioClip>("sounds/hum"), BoxOf(*box).clip.shared());
  TempDir elsewhere;
  elsewhere.Write("levels/box.json", Box("aaaa"));
  elsewhere.Write("assets/chord.json", R"({"asset": "Chord", "fields": {"notes": [1, 2]}})");
  elsewhere.Write("sounds/hum.wav", SilentWav(8000, 800));
  EXPECT_NE(AssetDatabase(elsewhere.path()).Load<Prefab>("levels/box"), box) << "another folder reads its own";
}

TEST_F(KeptAssetsTest, AChangedFileIsReadAnewWithEverythingThatUsedIt) {
  struct Case {
    const char* what;
    std::function<void(TempDir&)> change;
    std::function<void(const Jukebox&)> expect;
  };
  const Case cases[] = {
      {"the template, rewritten at once to the same length", [](TempDir& d) { d.Write("levels/box.json", Box("bbbb")); },
       [](const Jukebox& j) { EXPECT_EQ(j.title, "bbbb"); }},
      {"a record it uses", [](TempDir& d) { d.Write("assets/chord.json", R"({"asset": "Chord", "fields": {"notes": [3, 4]}})"); },
       [](const Jukebox& j) { EXPECT_EQ(j.chord->notes, (std::vector<std::int32_t>{3, 4})); }},
      {"a sound it uses", [](TempDir& d) { d.Write("sounds/hum.wav", SilentWav(16000, 800)); },
       [](const Jukebox& j) { EXPECT_EQ(j.clip->sampleRate, 16000); }},
      {"a record replaced by another file moved over it",
       [](TempDir& d) {
         // The new text is as long as the old one and arrives under another name. The rename then
         // replaces chord.json without the test ever writing to that path again.
         d.Write("assets/new.json", R"({"asset": "Chord", "fields": {"notes": [5, 6]}})");
         std::filesystem::rename(d / "assets/new.json", d / "assets/chord.json");
       },
       [](const Jukebox& j) { EXPECT_EQ(j.chord->notes, (std::vector<std::int32_t>{5, 6})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one folder, so the files are reset first. Otherwise a case would start from
    // the previous one's change.
    SetUp();
    AssetDatabase first(data.path());
    const auto before = first.Load<Prefab>("levels/box");
    c.change(data);
    // The second database is a temporary and gone after this line; the prefab is held by its own
    // handle.
    const auto after = AssetDatabase(data.path()).Load<Prefab>("levels/box");
    // In three of the four cases box.json itself is untouched after the first load, so a
    // difference here means the files it uses were checked too.
    EXPECT_NE(after, before);
    c.expect(BoxOf(*after));
    EXPECT_EQ(first.Load<Prefab>("levels/box"), before) << "a database keeps what it read";
    EXPECT_EQ(BoxOf(*before).title, "aaaa");
  }
}

TEST_F(KeptAssetsTest, AFileRemovedSinceIsRefusedByName) {
  (void)AssetDatabase(data.path()).Load<Prefab>("levels/box");
  // The template file stays as it was, so the refusal has to come from looking at the files it
  // refers to.
  std::filesystem::remove(data / "assets/chord.json");
  try {
    (void)AssetDatabase(data.path()).Load<Prefab>("levels/box");
    // Reached only when nothing was thrown. An exception other than DataError passes the catch and
    // fails the test as well.
    ADD_FAILURE() << "accepted";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("assets/chord.json: there is no asset named 'assets/chord'"), std::string::npos)
        << e.what();
  }
}

TEST_F(KeptAssetsTest, ARecordChangedInMemoryStaysWithItsDatabaseAndSoDoesWhatUsesIt) {
  data.Write("assets/tally.json", R"({"asset": "Tally", "fields": {"count": 1}})");
  data.Write("levels/box.json", Box("aaaa", R"(, "tally": "assets/tally")"));
  AssetDatabase first(data.path());
  const auto box = first.Load<Prefab>("levels/box");
  // The edit changes the first database's record alone: the file still says 1, and that is what
  // the second database must give.
  BoxOf(*box).tally.Edit().count = 99;
  AssetDatabase second(data.path());
  EXPECT_EQ(second.Load<Tally>("assets/tally")->count, 1);
  const auto again = second.Load<Prefab>("levels/box");
  // No file has changed here. The template is read again because sharing it would bring along the
  // tally of 99.
  EXPECT_NE(again, box);
  EXPECT_EQ(BoxOf(*again).tally->count, 1);
  EXPECT_EQ(BoxOf(*again).chord.shared(), BoxOf(*box).chord.shared()) << "what it uses that stays as read is shared";
}

}  // namespace
}  // namespace marble
