// Scene files and level templates: every field kind read from data and carried by a copy, and
// refused files with messages that name the file, the object and the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/engine/world_fixture.h"

namespace marble {
namespace {

// Data gives the number, not the name: "mood": 2 in kEveryKind reads as Cross, counting Calm as 0
// and Happy as 1, while "Happy" as text is refused. Reordering the names would change what
// existing data means.
enum class Mood : std::int32_t { Calm, Happy, Cross };

// A record without an identity of its own, held once in FieldKinds::best and as a list in
// FieldKinds::rows. Its field names extend the path in a refusal, as in 'best.rank' or
// 'rows[1].label'.
struct Row {
  static void Reflect(Reflector<Row>& r) {
    r.field("label", &Row::label).field("score", &Row::score).field("spot", &Row::spot);
  }
  std::string label;
  std::int32_t score = 0;
  // Data names an object by its id and the reader stores that object's Transform; null leaves the
  // reference empty.
  Ref<Transform> spot;
};

// A data asset.
struct Tune {
  // The file's "asset" key carries the type name Tune and its "fields" are read through this list,
  // with the same checks as component fields: text in "notes" is refused as 'notes[0]'.
  static void Reflect(Reflector<Tune>& r) { r.field("notes", &Tune::notes); }
  std::vector<std::int32_t> notes;
};

// Holds a member for each kind of field the tests cover. kEveryKind gives all of them values that
// differ from the defaults here, so a field that was skipped on reading or copying shows up as a
// failed check.
class FieldKinds : public Component {
 public:
  static void Reflect(Reflector<FieldKinds>& r) {
    // These names are the keys allowed under "fields" and the names quoted in refusals. A new
    // member needs an entry here, a value in kEveryKind and a check in ExpectFieldsOfEveryKind, or
    // no test notices when it is lost.
    r.field("flag", &FieldKinds::flag)
        .field("count", &FieldKinds::count)
        .field("speed", &FieldKinds::speed)
        .field("title", &FieldKinds::title)
        .field("offset", &FieldKinds::offset)
        .field("place", &FieldKinds::place)
        .field("mood", &FieldKinds::mood)
        .field("numbers", &FieldKinds::numbers)
        .field("rows", &FieldKinds::rows)
        .field("best", &FieldKinds::best)
        .field("other", &FieldKinds::other)
        .field("spot", &FieldKinds::spot)
        .field("partner", &FieldKinds::partner)
        .field("piece", &FieldKinds::piece)
        .field("tune", &FieldKinds::tune);
  }
  bool flag = false;
  std::int32_t count = 0;
  float speed = 0;
  // The default is not empty, so a test can tell an untouched member from one that was overwritten
  // with empty text.
  std::string title = "untitled";
  Vec2 offset;
  Vec3 place;
  Mood mood = Mood::Calm;
  std::vector<std::int32_t> numbers;
  std::vector<Row> rows;
  Row best;
  // The three references below all take an object id in data and differ in what they resolve to:
  // the object itself, its Transform, or its FieldKinds component.
  Ref<GameObject> other;
  Ref<Transform> spot;
  // The named object must carry a FieldKinds. An id that exists but lacks the component, like
  // "plain" in the refusal cases, is an error and not an empty reference.
  Ref<FieldKinds> partner;
  // The text is a path under the data folder without its ending: "levels/piece" is
  // levels/piece.json. An asset that cannot be read makes the scene that names it fail too.
  Asset<Prefab> piece;
  Asset<Tune> tune;
};
MARBLE_COMPONENT(FieldKinds)

// Counts its frames, to show a game that refused a file goes on.
class Ticker : public Component {
 public:
  // Counts Update calls, so it stands still as soon as the scene holding it stops running.
  int frames = 0;
  void Update() override { ++frames; }
};
MARBLE_COMPONENT(Ticker)

constexpr const char* kEveryKind = R"({"objects": [
  {"name": "Holder", "id": "holder", "tag": "Keeper", "position": [1, 2], "rotation": 30, "scale": 2,
   "components": [{"type": "FieldKinds", "fields": {
     "flag": true, "count": -42, "speed": 2.5, "title": "Tumble", "offset": [0.5, -1], "place": [1, 2, 3],
     "mood": 2, "numbers": [3, 1, 4], "best": {"label": "top", "score": 99, "spot": "spot"},
     "rows": [{"label": "a", "score": 1, "spot": "spot"}, {"label": "b", "score": 2, "spot": null}],
     "other": "partner", "spot": "spot", "partner": "partner", "piece": "levels/piece", "tune": "assets/tune"}}],
   "children": [{"name": "Spot", "id": "spot", "position": [0, 1, -1], "rotation": [0, 0, 45], "scale": [2, 3]}]},
  {"name": "Partner", "id": "partner", "active": false,
   "components": [{"type": "FieldKinds", "enabled": false}, {"type": "Ticker"}]}
]})";

// Fills the data folder with good files and a few broken ones. The broken ones do no harm by lying
// there, since they are read when a scene's field names them, which the refusal cases do on
// purpose.
class SceneDataTest : public testing::WorldFixture {
 protected:
  // The base fixture comes first, then the files, and the engine starts last, with all of them in
  // place.
  void SetUp() override {
    WorldFixture::SetUp();
    // "inner" is the id of the template's own child, so the reference has to resolve within the
    // template and not in whichever scene loads it.
    data.Write("levels/piece.json", R"({"template": {"name": "Piece", "components": [{"type": "FieldKinds",
      "fields": {"title": "piece", "other": "inner"}}], "children": [{"name": "Inner", "id": "inner"}]}})");
    data.Write("assets/tune.json", R"({"asset": "Tune", "fields": {"notes": [5, 6, 7]}})");
    // Text in a list of whole numbers. The fault lies in the asset, so the message has to lead
    // from the scene's field through to 'notes[0]' in this asset.
    data.Write("assets/bad_tune.json", R"({"asset": "Tune", "fields": {"notes": ["do"]}})");
    // The unknown component sits on a child, which makes the message spell out a path,
    // 'Broken/Part', inside the template.
    data.Write("levels/broken.json", R"({"template": {"name": "Broken", "children": [
      {"name": "Part", "components": [{"type": "NoSuchThing"}]}]}})");
    // The template's own field asks for the template itself, so reading it could not finish
    // without having already finished. The reader must notice the circle and refuse it instead of
    // recursing.
    data.Write("levels/loop.json", R"({"template": {"name": "Loop", "components": [{"type": "FieldKinds",
      "fields": {"piece": "levels/loop"}}]}})");
    data.Write("scenes/Every.json", kEveryKind);
    data.Write("scenes/Good.json", R"({"objects": [{"name": "Clock", "components": [{"type": "Ticker"}]}]})");
    StartGame();
  }

  // The message of the DataError that refusing this scene text raises; empty when accepted.
  std::string Refusal(const std::string& sceneText) {
    // The same file is overwritten by each call, so a case depends on nothing but its own text.
    data.Write("scenes/Bad.json", sceneText);
    try {
      // Checks the data without opening the scene, so many bad texts can be tried against one
      // running game. Exceptions other than DataError are not caught here and fail the test.
      game->CheckSceneData("Bad");
    } catch (const DataError& e) {
      return e.what();
    }
    return {};
  }
};

// The caller passes the objects that the references must point at. That lets the same checks serve
// a scene read from data and a copied tree, whose Spot is a different object.
void ExpectFieldsOfEveryKind(const FieldKinds& k, const GameObject& spot, const GameObject& partner) {
  EXPECT_TRUE(k.flag);
  EXPECT_EQ(k.count, -42);
  EXPECT_FLOAT_EQ(k.speed, 2.5f);
  EXPECT_EQ(k.title, "Tumble");
  EXPECT_EQ(k.offset, (Vec2{0.5f, -1}));
  EXPECT_EQ(k.place, (Vec3{1, 2, 3}));
  EXPECT_EQ(k.mood, Mood::Cross);
  EXPECT_EQ(k.numbers, (std::vector<std::int32_t>{3, 1, 4}));
  // Must stop here when the size is wrong, as the lines below index both rows. An ASSERT leaves
  // just this helper; the calling test carries on.
  ASSERT_EQ(k.rows.size(), 2u);
  EXPECT_EQ(k.rows[0].label, "a");
  EXPECT_EQ(k.rows[0].score, 1);
  EXPECT_EQ(k.rows[0].spot.get(), &spot.transform());
  EXPECT_EQ(k.rows[1].label, "b");
  EXPECT_EQ(k.rows[1].score, 2);
  // The second row has "spot": null, which is a valid way to write no reference, unlike an id that
  // matches nothing.
  EXPECT_FALSE(k.rows[1].spot);
  EXPECT_EQ(k.best.label, "top");
  EXPECT_EQ(k.best.score, 99);
  EXPECT_EQ(k.best.spot.get(), &spot.transform());
  EXPECT_EQ(k.other.get(), &partner);
  EXPECT_EQ(k.spot.get(), &spot.transform());
  // Compares addresses, so another FieldKinds with equal values would not pass. The partner is
  // inactive and its component disabled, and the reference resolves all the same.
  EXPECT_EQ(k.partner.get(), partner.GetComponent<FieldKinds>());
  ASSERT_TRUE(k.piece);
  EXPECT_EQ(k.piece.name(), "levels/piece");
  // The asset's name is the path it was loaded by, while the root object keeps the "name" written
  // inside the template.
  EXPECT_EQ(k.piece->root().name(), "Piece");
  ASSERT_TRUE(k.tune);
  EXPECT_EQ(k.tune.name(), "assets/tune");
  EXPECT_EQ(k.tune->notes, (std::vector<std::int32_t>{5, 6, 7}));
}

TEST_F(SceneDataTest, EveryFieldKindReadsFromData) {
  game->OpenScene("Every");
  ExpectFieldsOfEveryKind(Get<FieldKinds>("Holder"), ObjectAt("Holder/Spot"), ObjectAt("Partner"));
}

TEST_F(SceneDataTest, AbsentFieldsKeepTheirDefaults) {
  game->OpenScene("Every");
  // Partner's FieldKinds has no "fields" key at all, so what is read here comes from the member
  // initialisers.
  const FieldKinds& plain = Get<FieldKinds>("Partner");
  EXPECT_FALSE(plain.flag);
  EXPECT_EQ(plain.title, "untitled");
  EXPECT_TRUE(plain.rows.empty());
  EXPECT_FALSE(plain.other);
  EXPECT_FALSE(plain.piece);
  // An empty asset can still be asked for its name and answers with empty text.
  EXPECT_EQ(plain.piece.name(), "");
}

TEST_F(SceneDataTest, ObjectKeysSetTagActivityEnablingAndTransform) {
  game->OpenScene("Every");
  const GameObject& holder = ObjectAt("Holder");
  EXPECT_EQ(holder.tag(), "Keeper");
  // Two numbers are enough for a position; z becomes 0. Spot gives three, and its z of -1 is kept.
  EXPECT_EQ(holder.transform().localPosition(), (Vec3{1, 2, 0}));
  // A single number turns the object about z, so 30 reads as [0, 0, 30].
  EXPECT_EQ(holder.transform().localEulerAngles(), (Vec3{0, 0, 30}));
  // A single number scales x and y and leaves z at 1, so 2 reads as [2, 2, 1]. Two numbers also
  // leave z at 1, as Spot's [2, 3] shows.
  EXPECT_EQ(holder.transform().localScale(), (Vec3{2, 2, 1}));
  const GameObject& spot = ObjectAt("Holder/Spot");
  // Spot has no "tag" key, so this is the default.
  EXPECT_EQ(spot.tag(), "Untagged");
  EXPECT_EQ(spot.transform().localPosition(), (Vec3{0, 1, -1}));
  EXPECT_EQ(spot.transform().localEulerAngles(), (Vec3{0, 0, 45}));
  EXPECT_EQ(spot.transform().localScale(), (Vec3{2, 3, 1}));
  const GameObject& partner = ObjectAt("Partner");
  EXPECT_FALSE(partner.activeSelf());
  EXPECT_FALSE(partner.GetComponent<FieldKinds>()->enabled());
  // Switching the object off does not touch its components' own flags: the Ticker has no "enabled"
  // key and stays enabled on an inactive object.
  EXPECT_TRUE(partner.GetComponent<Ticker>()->enabled());
}

TEST_F(SceneDataTest, CopyOfATreeCarriesEveryKindAndPointsInsideItself) {
  game->OpenScene("Every");
  // Spot lies inside the copied tree and Partner outside it, so one copy exercises both ways a
  // reference can go.
  GameObject& copy = game->Instantiate(ObjectAt("Holder"));
  const GameObject& copiedSpot = copy.transform().Find("Spot")->gameObject();
  // Without this check, a copy that shared its child with the original would pass all the
  // comparisons below.
  ASSERT_NE(&copiedSpot, &ObjectAt("Holder/Spot"));
  // References into the copied tree follow the copy; the rest still point at the originals.
  ExpectFieldsOfEveryKind(*copy.GetComponent<FieldKinds>(), copiedSpot, ObjectAt("Partner"));
}

TEST_F(SceneDataTest, TemplateReadsOnceAndItsReferencesStayInsideIt) {
  auto first = game->assets().Load<Prefab>("levels/piece");
  auto again = game->assets().Load<Prefab>("levels/piece");
  // Equal handles mean the second load returned the template already read, not a second one built
  // from the same file.
  EXPECT_EQ(first, again);
  const GameObject& root = first->root();
  EXPECT_EQ(root.scene(), nullptr) << "a template lives outside every scene";
  EXPECT_EQ(root.GetComponent<FieldKinds>()->other.get(), &root.transform().Find("Inner")->gameObject());
}

TEST_F(SceneDataTest, RefusedFilesNameTheFileTheObjectAndTheField) {
  struct Case {
    const char* what;
    std::string text;
    // Pieces that must each occur somewhere in the message. Their order is not checked, and
    // wording between them may change freely.
    std::vector<std::string> parts;
  };
  // The objects of a one-object scene whose FieldKinds has these fields.
  auto kinds = [](const std::string& fields) {
    // Box lies under Root so that refusals have a real path to show. Plain has an id but no
    // components, which gives the "partner" case an object that exists and still does not fit.
    return R"({"objects": [{"name": "Root", "children": [{"name": "Box", "id": "box", "components": [
      {"type": "FieldKinds", "fields": {)" + fields + R"(}}]}, {"name": "Plain", "id": "plain"}]}]})";
  };
  auto objects = [](const std::string& list) { return R"({"objects": [)" + list + "]}"; };
  // Ends just before the quoted field, so a case adds its own path, such as "'rows[1].label'", to
  // get the full place.
  const std::string at = "scenes/Bad.json: object 'Root/Box', component 'FieldKinds', field ";
  auto nested = [](int levels) {
    std::string tree = R"({"name": "L"})";
    // The innermost object counts as level one and each turn wraps one more around it, so
    // nested(257) is a single level over the limit of 256.
    for (int i = 1; i < levels; ++i) tree = R"({"name": "L", "children": [)" + tree + "]}";
    return R"({"objects": [)" + tree + "]}";
  };
  const Case cases[] = {
      // the file as a whole
      {"syntax error", "{\n  \"objects\": [\n    {\"name\": \"A\" \"tag\": \"x\"}\n  ]\n}",
       {"scenes/Bad.json:3:", "syntax error"}},
      {"empty file", "", {"scenes/Bad.json:1:", "syntax error"}},
      {"number too large for a double", "{\"objects\": [\n  {\"name\": \"A\", \"scale\": [1e400, 1, 1]}]}",
       {"scenes/Bad.json:2:", "field 'scale'", "1e400"}},
      {"not an object", "[]", {"scenes/Bad.json: a scene file is an object with a list of \"objects\""}},
      {"objects not a list", R"({"objects": {}})", {"scenes/Bad.json", "\"objects\" must be a list"}},
      {"unknown top key", R"({"objects": [], "lights": 2})", {"scenes/Bad.json: unknown key \"lights\""}},
      // objects
      {"object without name", objects(R"({"tag": "x"})"), {"scenes/Bad.json: object '(top level)'", "\"name\""}},
      {"child without name", objects(R"({"name": "A", "children": [{"name": 3}]})"), {"object 'A/?'", "\"name\""}},
      {"object not an object", objects("7"), {"object '(top level)'", "expected an object description, found 7"}},
      {"unknown object key", objects(R"({"name": "A", "colour": "red"})"), {"object 'A'", "unknown key \"colour\""}},
      {"id used twice", objects(R"({"name": "A", "id": "x"}, {"name": "B", "id": "x"})"),
       {"object 'B', field 'id'", "the id 'x' is used twice"}},
      {"id not text", objects(R"({"name": "A", "id": 4})"), {"object 'A', field 'id'", "expected text"}},
      {"tag not text", objects(R"({"name": "A", "tag": true})"), {"object 'A', field 'tag'", "expected text"}},
      {"active not bool", objects(R"({"name": "A", "active": "no"})"), {"object 'A', field 'active'"}},
      {"position not a vector", objects(R"({"name": "A", "position": "up"})"),
       {"object 'A', field 'position'", "expected [x, y, z]"}},
      {"rotation of text", objects(R"({"name": "A", "rotation": [0, "z", 0]})"), {"object 'A', field 'rotation'"}},
      {"scale too short", objects(R"({"name": "A", "scale": [2]})"), {"object 'A', field 'scale'"}},
      {"nested too deep", nested(257), {"object 'L/L/L/L", "objects nest more than 256 levels deep"}},
      {"children not a list", objects(R"({"name": "A", "children": {}})"), {"object 'A'", "\"children\" must be a list"}},
      // components
      {"components not a list", objects(R"({"name": "A", "components": {"type": "Ticker"}})"),
       {"object 'A'", "\"components\" must be a list"}},
      {"component without type", objects(R"({"name": "A", "components": [{"fields": {}}]})"),
       {"object 'A'", "every component needs a \"type\""}},
      {"unknown component type",
       objects(R"({"name": "Root", "children": [{"name": "Child", "components": [{"type": "Nope"}]}]})"),
       {"scenes/Bad.json: object 'Root/Child', component 'Nope'", "unknown component type 'Nope'"}},
      {"unknown component key", objects(R"({"name": "A", "components": [{"type": "Ticker", "field": {}}]})"),
       {"object 'A', component 'Ticker'", "unknown key \"field\""}},
      {"enabled not bool", objects(R"({"name": "A", "components": [{"type": "Ticker", "enabled": 1}]})"),
       {"object 'A', component 'Ticker', field 'enabled'", "expected true or false"}},
      {"fields not an object", objects(R"({"name": "A", "components": [{"type": "Ticker", "fields": []}]})"),
       {"object 'A', component 'Ticker'", "\"fields\" must be an object"}},
      // fields
      {"unknown field", kinds(R"("colour": 1)"), {at + "'colour'", "FieldKinds has no field 'colour'"}},
      {"bool from number", kinds(R"("flag": 1)"), {at + "'flag'", "expected true or false, found 1"}},
      {"int from fraction", kinds(R"("count": 2.5)"), {at + "'count'", "expected a whole number, found 2.5"}},
      {"int from text", kinds(R"("count": "3")"), {at + "'count'", "expected a whole number"}},
      {"int above 32 bits", kinds(R"("count": 2147483648)"), {at + "'count'", "does not fit in 32 bits"}},
      {"int below 32 bits", kinds(R"("count": -2147483649)"), {at + "'count'", "does not fit in 32 bits"}},
      {"int far above 64 bits", kinds(R"("count": 18446744073709551615)"), {at + "'count'", "does not fit in 32 bits"}},
      {"float from text", kinds(R"("speed": "fast")"), {at + "'speed'", "expected a number"}},
      {"text from number", kinds(R"("title": 7)"), {at + "'title'", "expected text, found 7"}},
      {"vec2 too short", kinds(R"("offset": [1])"), {at + "'offset'", "expected [x, y]"}},
      {"vec3 with text", kinds(R"("place": [1, "a", 3])"), {at + "'place'", "expected [x, y, z] of numbers"}},
      {"enum by name", kinds(R"("mood": "Happy")"), {at + "'mood'", "expected a whole number"}},
      {"list from object", kinds(R"("numbers": {"a": 1})"), {at + "'numbers'", "expected a list"}},
      {"list item", kinds(R"("numbers": [1, true])"), {at + "'numbers[1]'", "expected a whole number, found true"}},
      {"record in a list", kinds(R"("rows": [{"label": "x"}, {"label": 5}])"), {at + "'rows[1].label'", "expected text"}},
      {"record from number", kinds(R"("best": 3)"), {at + "'best'", "expected an object of fields"}},
      {"unknown record field", kinds(R"("best": {"rank": 1})"), {at + "'best.rank'", "Row has no field 'rank'"}},
      // references
      {"dangling reference", kinds(R"("other": "ghost")"),
       {at + "'other'", "refers to 'ghost', but no object in this file has that id"}},
      {"dangling reference in a record", kinds(R"("rows": [{"spot": "ghost"}])"), {at + "'rows[0].spot'", "'ghost'"}},
      {"reference by number", kinds(R"("spot": 5)"), {at + "'spot'", "expected the id of an object"}},
      {"reference to a missing component", kinds(R"("partner": "plain")"), {at + "'partner'", "'plain' has no FieldKinds"}},
      // assets
      {"missing template", kinds(R"("piece": "levels/missing")"),
       {at + "'piece'", "asset 'levels/missing' could not be read", "there is no template named 'levels/missing'"}},
      {"asset by number", kinds(R"("tune": 3)"), {at + "'tune'", "expected the name of an asset"}},
      {"asset of another type", kinds(R"("tune": "levels/piece")"), {at + "'tune'", "levels/piece.json"}},
      {"broken data asset", kinds(R"("tune": "assets/bad_tune")"),
       {at + "'tune'", "assets/bad_tune.json, field 'notes[0]': expected a whole number"}},
      {"broken template", kinds(R"("piece": "levels/broken")"),
       {at + "'piece'", "levels/broken.json: object 'Broken/Part', component 'NoSuchThing'"}},
      {"template that holds itself", kinds(R"("piece": "levels/loop")"), {at + "'piece'", "refers back to itself"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = Refusal(c.text);
    // An accepted text gives an empty message in which no part could be found, so the test ends
    // here with one clear failure. Wrong wording is merely noted below and the remaining cases
    // still run.
    ASSERT_FALSE(message.empty()) << "accepted";
    for (const std::string& part : c.parts) EXPECT_NE(message.find(part), std::string::npos) << message;
  }
}

TEST_F(SceneDataTest, DeepTreesReadUpToTheLimit) {
  std::string tree = R"({"name": "Leaf", "id": "leaf"})";
  // The leaf plus 255 wrappers makes exactly 256 levels, the deepest tree allowed.
  for (int i = 1; i < 256; ++i) tree = R"({"name": "L", "children": [)" + tree + "]}";
  // Top is a second root beside the deep tree. Its reference shows that an id at the deepest level
  // is known to the whole scene.
  data.Write("scenes/Deep.json", R"({"objects": [)" + tree +
                                     R"(, {"name": "Top", "components": [{"type": "FieldKinds", "fields": {"other": "leaf"}}]}]})");
  game->OpenScene("Deep");
  EXPECT_EQ(Get<FieldKinds>("Top").other->name(), "Leaf");
}

TEST_F(SceneDataTest, RefusedSceneLeavesTheOpenSceneRunning) {
  game->OpenScene("Good");
  Frames(1);
  // A valid Ticker comes before the unknown type, so the refusal arrives after part of the object
  // has been accepted.
  data.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Ticker"}, {"type": "Nope"}]}]})");
  // Taken while Good is running, so the count includes its objects and must come back to the same
  // number.
  const std::size_t objects = ObjectRegistry::LiveCount();
  EXPECT_THROW(game->OpenScene("Bad"), DataError);
  EXPECT_EQ(ObjectRegistry::LiveCount(), objects) << "nothing of the refused file is kept";
  EXPECT_EQ(game->activeScene()->name(), "Good");
  Frames(2);
  // One frame before the refusal and two after it. A scene that had been reopened would show 2.
  EXPECT_EQ(Get<Ticker>("Clock").frames, 3);
}

TEST_F(SceneDataTest, RefusedTemplatesNameTheirFile) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> parts;
  };
  // In the last case "holder" is an id used in the Every scene. A template sees the ids of its own
  // file and no others, so the name does not help it.
  const Case cases[] = {
      {"not a template", R"({"objects": []})", {"levels/odd.json: a template file is an object with one \"template\""}},
      {"template not an object", R"({"template": []})", {"levels/odd.json", "one \"template\" object"}},
      {"unknown key", R"({"template": {"name": "A"}, "extra": 1})", {"levels/odd.json: unknown key \"extra\""}},
      {"unknown field", R"({"template": {"name": "A", "components": [{"type": "FieldKinds", "fields": {"x": 1}}]}})",
       {"levels/odd.json: object 'A', component 'FieldKinds', field 'x'"}},
      {"reference outside the file", R"({"template": {"name": "A", "components": [{"type": "FieldKinds",
         "fields": {"other": "holder"}}]}})",
       {"levels/odd.json: object 'A', component 'FieldKinds', field 'other'", "'holder'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The name is the same for all cases. The load below goes through a new AssetDatabase each
    // time, so a result kept from an earlier case cannot answer for this one.
    data.Write("levels/odd.json", c.text);
    try {
      (void)AssetDatabase(data.path()).Load<Prefab>("levels/odd");
      // Reached when nothing was thrown. It records the failure and lets the next case run.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      for (const std::string& part : c.parts) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
  }
  // A file that does not exist is asked for through the game's own database and raises the same
  // DataError as a file with bad contents.
  try {
    (void)game->assets().Load<Prefab>("levels/nowhere");
    ADD_FAILURE() << "accepted";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("there is no template named 'levels/nowhere'"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace marble
