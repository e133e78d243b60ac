// Instantiate: a copy of a whole tree with every component's field values, references inside the
// tree moved over to the copy, and the copy's creation steps.

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace marble::enginetest {
namespace {

// The crate template does not set a mood, so Angry in a copy can only have come from a change made
// at run time.
enum class Mood { Calm, Angry };

// Puts a reference inside a nested value, so copying has to follow references through a struct and
// through a list of structs, not just through direct fields.
struct Slot {
  static void Reflect(Reflector<Slot>& r) { r.field("count", &Slot::count).field("item", &Slot::item); }
  std::int32_t count = 0;
  Ref<GameObject> item;
};

// Carries one field of every kind, references included.
class Loadout : public Component {
 public:
  // Lists the fields that scene data can set and that a copy takes over. livesAtAwake and
  // selfAtAwake are left out because they record what this component's own Awake saw.
  static void Reflect(Reflector<Loadout>& r) {
    r.field("lives", &Loadout::lives)
        .field("speed", &Loadout::speed)
        .field("title", &Loadout::title)
        .field("armed", &Loadout::armed)
        .field("offset", &Loadout::offset)
        .field("spawn", &Loadout::spawn)
        .field("mood", &Loadout::mood)
        .field("steps", &Loadout::steps)
        .field("slot", &Loadout::slot)
        .field("slots", &Loadout::slots)
        .field("self", &Loadout::self)
        .field("lid", &Loadout::lid)
        .field("partner", &Loadout::partner)
        .field("friends", &Loadout::friends);
  }
  std::int32_t lives = 0;
  float speed = 0;
  std::string title;
  bool armed = false;
  Vec2 offset;
  Vec3 spawn;
  Mood mood = Mood::Calm;
  std::vector<std::int32_t> steps;
  Slot slot;
  std::vector<Slot> slots;
  Ref<GameObject> self;
  // The data names an object id here as well, and the reference resolves to that object's
  // Transform. In the same way partner resolves to the Loadout on the named object.
  Ref<Transform> lid;
  Ref<Loadout> partner;
  std::vector<Ref<GameObject>> friends;

  // What the copy's Awake saw: its fields are in place before it wakes.
  std::int32_t livesAtAwake = -1;
  GameObject* selfAtAwake = nullptr;
  void Awake() override {
    livesAtAwake = lives;
    selfAtAwake = self.get();
  }
};
MARBLE_COMPONENT(Loadout)

const char* kCrate = R"({"template": {
  "name": "Crate", "id": "crate", "tag": "Box", "position": [1, 2, 3], "rotation": 45, "scale": [2, 3, 1],
  "components": [{"type": "Loadout", "fields": {
    "lives": 3, "speed": 2.5, "title": "wooden", "armed": true, "offset": [1, -1], "spawn": [4, 5, 6],
    "steps": [1, 2, 3], "slot": {"count": 2, "item": "lid"}, "slots": [{"count": 1, "item": "crate"}, {"count": 5}],
    "self": "crate", "lid": "lid", "partner": "label", "friends": ["lid", "label", null]}}],
  "children": [
    {"name": "Lid", "id": "lid", "active": false, "position": [0, 1, 0]},
    {"name": "Label", "id": "label", "components": [{"type": "Loadout", "enabled": false, "fields": {"lives": 9}},
                                                    {"type": "StepProbe"}]}
  ]}})";

class EngineInstantiateTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The template has to be written before the first crate() call loads it.
    data.Write("templates/crate.json", kCrate);
    Open(R"([{"name": "Floor"}])");
  }
  // Loads by path on each call. Tests compare addresses taken from separate calls, so they depend
  // on repeated loads giving the same template object.
  const GameObject& crate() { return game->assets().Load<Prefab>("templates/crate")->root(); }
};

TEST_F(EngineInstantiateTest, CopyHasTheWholeTreeWithEveryFieldValue) {
  GameObject& copy = game->Instantiate(crate());
  EXPECT_EQ(copy.name(), "Crate");
  EXPECT_EQ(copy.tag(), "Box");
  EXPECT_EQ(copy.scene(), game->activeScene());
  EXPECT_EQ(copy.transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(copy.transform().localEulerAngles(), (Vec3{0, 0, 45}));
  EXPECT_EQ(copy.transform().localScale(), (Vec3{2, 3, 1}));
  // Stops the test here if the children are missing, since the next lines index into them.
  ASSERT_EQ(copy.children().size(), 2u);
  GameObject& lid = *copy.children()[0];
  GameObject& label = *copy.children()[1];
  EXPECT_EQ(lid.name(), "Lid");
  EXPECT_FALSE(lid.activeSelf());
  EXPECT_EQ(lid.transform().localPosition(), (Vec3{0, 1, 0}));
  ASSERT_EQ(label.components().size(), 2u);
  EXPECT_FALSE(label.GetComponent<Loadout>()->enabled());
  EXPECT_EQ(label.GetComponent<Loadout>()->lives, 9);

  const Loadout& l = *copy.GetComponent<Loadout>();
  EXPECT_EQ(l.lives, 3);
  EXPECT_EQ(l.speed, 2.5f);
  EXPECT_EQ(l.title, "wooden");
  EXPECT_TRUE(l.armed);
  EXPECT_EQ(l.offset, (Vec2{1, -1}));
  EXPECT_EQ(l.spawn, (Vec3{4, 5, 6}));
  EXPECT_EQ(l.steps, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(l.slot.count, 2);
  ASSERT_EQ(l.slots.size(), 2u);
  EXPECT_EQ(l.slots[1].count, 5);

  // Every reference into the template now reaches the copy's own part.
  EXPECT_EQ(l.self.get(), &copy);
  EXPECT_EQ(l.lid.get(), &lid.transform());
  EXPECT_EQ(l.partner.get(), label.GetComponent<Loadout>());
  EXPECT_EQ(l.slot.item.get(), &lid);
  // This item names the root itself, so a reference pointing back up the tree must be moved over
  // too.
  EXPECT_EQ(l.slots[0].item.get(), &copy);
  // The second slot has no item in the data and stays empty in the copy.
  EXPECT_FALSE(l.slots[1].item);
  ASSERT_EQ(l.friends.size(), 3u);
  EXPECT_EQ(l.friends[0].get(), &lid);
  EXPECT_EQ(l.friends[1].get(), &label);
  // The null entry keeps its place, so the list still has three elements.
  EXPECT_FALSE(l.friends[2]);

  // The template is left as it was.
  const Loadout& original = *crate().GetComponent<Loadout>();
  // If moving the references had written through to the template, self would now point at the
  // copy.
  EXPECT_EQ(original.self.get(), &crate());
  EXPECT_EQ(original.friends[0].get(), crate().children()[0].get());
}

TEST_F(EngineInstantiateTest, EachCopyIsItsOwnAndTakesTheOriginalsCurrentValues) {
  GameObject& first = game->Instantiate(crate());
  Loadout& firstLoadout = *first.GetComponent<Loadout>();
  // These changes come after the copy was made, so the live object now differs from its template.
  firstLoadout.lives = 40;
  firstLoadout.mood = Mood::Angry;
  firstLoadout.steps.push_back(4);

  // A copy of a copy: values as they stand now, references to the newest copy.
  GameObject& second = game->Instantiate(first);
  const Loadout& secondLoadout = *second.GetComponent<Loadout>();
  EXPECT_EQ(secondLoadout.lives, 40);
  EXPECT_EQ(secondLoadout.mood, Mood::Angry);
  EXPECT_EQ(secondLoadout.steps.size(), 4u);
  // References must reach the second copy, neither the first copy nor the template.
  EXPECT_EQ(secondLoadout.self.get(), &second);
  EXPECT_EQ(secondLoadout.friends[1].get(), second.children()[1].get());

  // Changing the source after the fact must not show in the copy, which holds its own string.
  firstLoadout.title = "changed later";
  EXPECT_EQ(secondLoadout.title, "wooden");
  EXPECT_EQ(crate().GetComponent<Loadout>()->lives, 3);
}

TEST_F(EngineInstantiateTest, ReferencesToObjectsOutsideTheCopiedTreeStayAsTheyWere) {
  // Enemy's references cover three situations: Player lies outside the copied tree, Eye inside it,
  // and Gone is destroyed before the copy is made.
  Open(R"([
    {"name": "Player", "id": "player"},
    {"name": "Enemy", "id": "enemy", "components": [{"type": "Loadout",
      "fields": {"self": "enemy", "lid": "player", "friends": ["player", "eye", "gone"]}}],
      "children": [{"name": "Eye", "id": "eye"}]},
    {"name": "Gone", "id": "gone"}
  ])");
  GameObject& player = ObjectAt("Player");
  Destroy(ObjectAt("Gone"));
  // The frame lets the destruction take effect, so Enemy's third friend is already empty when it
  // is copied.
  Frames(1);

  GameObject& copy = game->Instantiate(ObjectAt("Enemy"));
  const Loadout& l = *copy.GetComponent<Loadout>();
  EXPECT_EQ(l.self.get(), &copy);
  EXPECT_EQ(l.lid.get(), &player.transform());
  ASSERT_EQ(l.friends.size(), 3u);
  EXPECT_EQ(l.friends[0].get(), &player);
  // Eye belongs to the copied tree, so this reference moves to the copy's child while its
  // neighbour still points at the one Player.
  EXPECT_EQ(l.friends[1].get(), copy.children()[0].get());
  EXPECT_FALSE(l.friends[2]) << "a reference to something destroyed stays empty";
}

TEST_F(EngineInstantiateTest, CopyWakesAtOnceWithItsFieldsInPlaceAndStartsNextFrame) {
  Frames(1);
  GameObject& copy = game->Instantiate(crate());
  const Loadout& l = *copy.GetComponent<Loadout>();
  EXPECT_EQ(l.livesAtAwake, 3);
  EXPECT_EQ(l.selfAtAwake, &copy);
  // Only Label carries a StepProbe. Start is missing from the list because no frame has run since
  // the copy was made.
  EXPECT_EQ(Steps(), (Strings{"Label.Awake", "Label.OnEnable"}));
  EXPECT_EQ(copy.children()[1]->GetComponent<Loadout>()->livesAtAwake, 9) << "disabled, but awake";
  EXPECT_EQ(copy.children()[0]->activeInHierarchy(), false);
  Frames(1);
  EXPECT_EQ(Count("Label", "Start"), 1);
  EXPECT_EQ(crate().GetComponent<Loadout>()->livesAtAwake, -1) << "a template never wakes";
}

TEST_F(EngineInstantiateTest, CopyLandingHiddenWaitsForItsActivation) {
  data.Write("templates/hidden.json", R"({"template": )" + Probed("Hidden", R"("active": false)") + "}");
  Open(R"([{"name": "Shelf", "active": false}])");
  // Two ways of landing hidden: this root is inactive itself, while the crate below is active but
  // sits under an inactive parent.
  GameObject& hidden = game->Instantiate(game->assets().Load<Prefab>("templates/hidden")->root());
  GameObject& shelved = game->Instantiate(crate(), &ObjectAt("Shelf").transform());
  EXPECT_EQ(shelved.parent(), &ObjectAt("Shelf"));
  EXPECT_FALSE(shelved.activeInHierarchy());
  EXPECT_EQ(Steps(), Strings{});

  ObjectAt("Shelf").SetActive(true);
  hidden.SetActive(true);
  // The steps follow the order of activation, not of creation: Hidden was made first but is
  // switched on last.
  EXPECT_EQ(Steps(), (Strings{"Label.Awake", "Label.OnEnable", "Hidden.Awake", "Hidden.OnEnable"}));
}

TEST_F(EngineInstantiateTest, CopyIsPlacedUnderItsParentOrAtAGivenPoint) {
  Transform& floor = ObjectAt("Floor").transform();
  floor.SetLocalPosition({10, 0, 1});
  floor.SetLocalEulerAngles({0, 0, 90});
  // Equal scale in x and y keeps a turned child free of skew, so the sizes checked below can be
  // met exactly by a local scale.
  floor.SetLocalScale({2, 2, 1});
  const Transform& original = crate().transform();  // at (1, 2, 3), turned 45, scale (2, 3, 1)

  // Local values kept: the copy sits relative to its new parent.
  Transform& local = game->Instantiate(crate(), &floor).transform();
  EXPECT_EQ(local.parent(), &floor);
  EXPECT_EQ(local.localPosition(), original.localPosition());
  // The parent's turn is added to the crate's own: 90 + 45 = 135.
  EXPECT_NEAR(local.rotationZ(), 135, 1e-4);

  // World placement kept: position, turn and size as the original has them.
  Transform& world = game->Instantiate(crate(), &floor, true).transform();
  EXPECT_EQ(world.parent(), &floor);
  EXPECT_NEAR(world.position().x, 1, 1e-4);
  EXPECT_NEAR(world.position().y, 2, 1e-4);
  EXPECT_NEAR(world.position().z, 3, 1e-4);
  EXPECT_NEAR(world.rotationZ(), 45, 1e-4);
  EXPECT_NEAR(world.lossyScale().x, 2, 1e-4);
  EXPECT_NEAR(world.lossyScale().y, 3, 1e-4);

  // At a world point, unturned.
  Transform& atPoint = game->Instantiate(crate(), Vec3{4, 4, 0}, &floor).transform();
  EXPECT_NEAR(atPoint.position().x, 4, 1e-4);
  EXPECT_NEAR(atPoint.position().y, 4, 1e-4);
  Transform& atRoot = game->Instantiate(crate(), Vec3{-1, 0, 2}).transform();
  EXPECT_EQ(atRoot.parent(), nullptr);
  EXPECT_EQ(atRoot.position(), (Vec3{-1, 0, 2}));
  // The template's own 45 degrees are dropped when a point is given. No parent is involved, so
  // exact comparison works.
  EXPECT_EQ(atRoot.rotationZ(), 0);
}

// A copy of a scene child made without a parent lands where the original is seen.
TEST_F(EngineInstantiateTest, CopyWithoutParentKeepsTheOriginalsWorldPlacement) {
  Transform& floor = ObjectAt("Floor").transform();
  floor.SetLocalPosition({10, 0, 1});
  floor.SetLocalEulerAngles({0, 0, 90});
  floor.SetLocalScale({2, 2, 1});
  Transform& shelved = game->Instantiate(crate(), &floor).transform();  // local (1, 2, 3) under the floor
  // Worked out: local (1, 2) doubled is (2, 4), turned by 90 degrees it is (-4, 2), and with the
  // floor's offset it is (6, 2). The depth is 3 + 1 = 4.
  const Vec3 seenAt = shelved.position();

  Transform& copy = game->Instantiate(shelved.gameObject()).transform();
  EXPECT_EQ(copy.parent(), nullptr);
  EXPECT_NEAR(copy.position().x, seenAt.x, 1e-4);
  EXPECT_NEAR(copy.position().y, seenAt.y, 1e-4);
  EXPECT_NEAR(copy.position().z, seenAt.z, 1e-4);
  EXPECT_NEAR(copy.rotationZ(), 135, 1e-4);
  // The floor's scale is folded in, since no parent supplies it any more: 2 * 2 = 4 here and 3 * 2
  // = 6 for y.
  EXPECT_NEAR(copy.lossyScale().x, 4, 1e-4);
  EXPECT_NEAR(copy.lossyScale().y, 6, 1e-4);
}

}  // namespace
}  // namespace marble::enginetest
