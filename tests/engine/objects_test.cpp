// Scene objects: name, tag, active flags, parent and children, components, and finding by path.

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace marble::enginetest {
namespace {

// A second component kind, to tell component lookups apart.
class Marker : public Component {};
// Makes the class known under its name, which scene data uses as "type": "Marker" and
// GetComponentByTypeName looks up.
MARBLE_COMPONENT(Marker)

// A family of components, to look up by a base class and by an interface beside Component.
class LookupPet : public Component {};
// Not a Component and not registered, yet GetComponent can be asked for it. This covers lookups
// that cannot go by registered types alone.
class LookupNamed {
 public:
  // A virtual function makes the class polymorphic, which the dynamic_cast from it back to
  // Component requires.
  virtual ~LookupNamed() = default;
};
// With two bases, the LookupNamed part need not lie at the address of the Component part, so going
// from one to the other takes a real cast.
class LookupDog final : public LookupPet, public LookupNamed {};
class LookupCat : public LookupPet {};
MARBLE_COMPONENT(LookupPet)
MARBLE_COMPONENT(LookupDog)
MARBLE_COMPONENT(LookupCat)

class TraceLog : public TraceSink {
 public:
  // Joins the event name and the fields in one line, so a test can compare whole events as text.
  // The default json type keeps its keys sorted, which is why path always comes before value.
  void Emit(std::string_view event, const nlohmann::json& fields) override {
    events.push_back(std::string(event) + " " + fields.dump());
  }
  std::vector<std::string> events;
};

class EngineObjectsTest : public EngineFixture {};

TEST_F(EngineObjectsTest, NameTagAndPlaceComeFromTheSceneData) {
  Scene& scene = Open(R"([
    {"name": "Hero", "tag": "Player", "children": [{"name": "Hat", "active": false}, {"name": "Cape"}]},
    {"name": "Plain"}
  ])");
  GameObject& hero = ObjectAt("Hero");
  GameObject& hat = ObjectAt("Hero/Hat");
  EXPECT_EQ(hero.tag(), "Player");
  EXPECT_TRUE(hero.CompareTag("Player"));
  // Tags are compared with case, so player does not match Player.
  EXPECT_FALSE(hero.CompareTag("player"));
  EXPECT_EQ(ObjectAt("Plain").tag(), "Untagged");
  EXPECT_EQ(hero.parent(), nullptr);
  EXPECT_EQ(hat.parent(), &hero);
  // Stops the test here if the count is wrong, because the next line indexes the second child.
  ASSERT_EQ(hero.children().size(), 2u);
  EXPECT_EQ(hero.children()[1]->name(), "Cape");
  EXPECT_EQ(hat.Path(), "Hero/Hat");
  EXPECT_EQ(hat.scene(), &scene);
  EXPECT_EQ(game->activeScene(), &scene);
  ASSERT_EQ(scene.roots().size(), 2u);
  EXPECT_EQ(scene.roots()[0].get(), &hero);
  EXPECT_FALSE(hat.activeSelf());
  EXPECT_TRUE(ObjectAt("Hero/Cape").activeInHierarchy());

  hero.set_name("Villain");
  hero.set_tag("Enemy");
  // The child's path follows the new name of its parent, and so does the search by path below: the
  // old name finds nothing any more.
  EXPECT_EQ(hat.Path(), "Villain/Hat");
  EXPECT_TRUE(hero.CompareTag("Enemy"));
  EXPECT_EQ(game->FindByPath("Hero", true), nullptr);
  EXPECT_EQ(game->FindByPath("Villain/Hat", true), &hat);
}

TEST_F(EngineObjectsTest, AnObjectIsActiveInTheHierarchyOnlyWhenItAndEveryAncestorAre) {
  Open(R"([{"name": "Root", "children": [{"name": "Mid", "children": [{"name": "Leaf"}]}]}])");
  GameObject& root = ObjectAt("Root");
  GameObject& mid = ObjectAt("Root/Mid");
  GameObject& leaf = ObjectAt("Root/Mid/Leaf");
  // The three bits run through all eight combinations. With bits 5, root and leaf are on and mid
  // is off, so the leaf is active by its own flag but not in the hierarchy.
  for (int bits = 0; bits < 8; ++bits) {
    const bool r = bits & 1, m = bits & 2, l = bits & 4;
    // The flags carry over from the round before, so the loop also tests changes in both
    // directions and not just fixed states.
    root.SetActive(r);
    mid.SetActive(m);
    leaf.SetActive(l);
    SCOPED_TRACE(::testing::Message() << "root " << r << ", mid " << m << ", leaf " << l);
    EXPECT_EQ(root.activeInHierarchy(), r);
    EXPECT_EQ(mid.activeInHierarchy(), r && m);
    EXPECT_EQ(leaf.activeInHierarchy(), r && m && l);
    // Hiding an ancestor must leave the leaf's own flag alone, or the leaf would not come back
    // when the ancestor is shown.
    EXPECT_EQ(leaf.activeSelf(), l);
  }
}

TEST_F(EngineObjectsTest, ComponentsAreFoundByTypeAndByTypeName) {
  // The two probes stand on either side of a Marker, so the lookups below must go by type and keep
  // the order of the data.
  Open(R"([{"name": "Box", "components": [{"type": "StepProbe", "fields": {"label": "one"}}, {"type": "Marker"},
                                          {"type": "StepProbe", "fields": {"label": "two"}}],
            "children": [{"name": "Hidden", "active": false, "components": [{"type": "Marker"}]},
                         {"name": "Shown", "components": [{"type": "Marker"}]}]}])");
  GameObject& box = ObjectAt("Box");
  ASSERT_EQ(box.components().size(), 3u);
  EXPECT_EQ(box.GetComponent<StepProbe>()->label, "one");
  ASSERT_EQ(box.GetComponents<StepProbe>().size(), 2u);
  EXPECT_EQ(box.GetComponents<StepProbe>()[1]->label, "two");
  EXPECT_EQ(box.GetComponentByTypeName("Marker"), box.GetComponent<Marker>());
  EXPECT_EQ(box.GetComponentByTypeName("Nothing"), nullptr);
  // The parent does have probes, but GetComponent looks at the object itself and does not climb.
  EXPECT_EQ(ObjectAt("Box/Shown").GetComponent<StepProbe>(), nullptr);

  Marker& own = *box.GetComponent<Marker>();
  EXPECT_EQ(&own.gameObject(), &box);
  EXPECT_EQ(&own.transform(), &box.transform());
  EXPECT_EQ(own.name(), "Box");
  EXPECT_EQ(own.type().name(), "Marker");
  EXPECT_EQ(box.GetComponentInChildren<Marker>(), &own) << "the object's own component comes first";

  GameObject& shown = ObjectAt("Box/Shown");
  GameObject& hidden = ObjectAt("Box/Hidden");
  shown.SetActive(false);
  // The skipping applies even to the object the search starts from: Shown has a Marker, but is
  // inactive and gives nothing unless inactive objects are asked for.
  EXPECT_EQ(ObjectAt("Box/Shown").GetComponentInChildren<Marker>(), nullptr) << "inactive objects are skipped";
  EXPECT_EQ(shown.GetComponentInChildren<Marker>(true), shown.GetComponent<Marker>());
  EXPECT_EQ(hidden.GetComponentInChildren<Marker>(true), hidden.GetComponent<Marker>());
}

TEST_F(EngineObjectsTest, ComponentsAreFoundByTheirBaseClassesAndInterfaces) {
  // The order of the components matters: where several match, the first is expected. Yard lists
  // its cat before its dog, so asking for LookupPet gives the cat.
  Open(R"([{"name": "Yard", "components": [{"type": "Marker"}, {"type": "LookupCat"}, {"type": "LookupDog"},
                                           {"type": "BoxCollider2D"}]},
           {"name": "Kennel", "components": [{"type": "LookupDog"}, {"type": "CircleCollider2D"}]},
           {"name": "Empty"}])");
  using Lookup = const Component* (*)(const GameObject&);
  // One row asks one object for one type. The template argument is fixed at compile time, so each
  // row carries its own function, and the answer comes back as a Component to be compared by type
  // name.
  struct Case {
    const char* object;
    const char* asked;
    Lookup lookup;
    const char* found;  // the type name of what it finds; empty: nothing
  };
  // The sibling row guards against matching by a shared base: Yard has a BoxCollider2D, which is a
  // Collider2D, but asking for CircleCollider2D must find nothing.
  const Case cases[] = {
      {"Yard", "the base of two", [](const GameObject& o) -> const Component* { return o.GetComponent<LookupPet>(); }, "LookupCat"},
      {"Yard", "itself", [](const GameObject& o) -> const Component* { return o.GetComponent<LookupDog>(); }, "LookupDog"},
      {"Yard", "an interface", [](const GameObject& o) { return dynamic_cast<const Component*>(o.GetComponent<LookupNamed>()); }, "LookupDog"},
      {"Yard", "an engine base", [](const GameObject& o) -> const Component* { return o.GetComponent<Collider2D>(); }, "BoxCollider2D"},
      {"Yard", "a sibling kind", [](const GameObject& o) -> const Component* { return o.GetComponent<CircleCollider2D>(); }, ""},
      {"Yard", "any component", [](const GameObject& o) -> const Component* { return o.GetComponent<Component>(); }, "Marker"},
      {"Kennel", "the base of one", [](const GameObject& o) -> const Component* { return o.GetComponent<LookupPet>(); }, "LookupDog"},
      {"Kennel", "an engine base", [](const GameObject& o) -> const Component* { return o.GetComponent<Collider2D>(); }, "CircleCollider2D"},
      {"Kennel", "the other kind", [](const GameObject& o) -> const Component* { return o.GetComponent<LookupCat>(); }, ""},
      {"Empty", "any component", [](const GameObject& o) -> const Component* { return o.GetComponent<Component>(); }, ""},
  };
  // A second round answers from what the first taught each type.
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.object) + ", " + c.asked + ", round " + std::to_string(round));
      const Component* found = c.lookup(ObjectAt(c.object));
      // A null result is turned into the empty name, which is how the table writes that nothing is
      // found.
      EXPECT_EQ(found ? found->type().name() : "", c.found);
      if (found) {
        // A match on another object would have the right type name too, so the owner is checked as
        // well.
        EXPECT_EQ(&found->gameObject(), &ObjectAt(c.object));
      }
    }

  GameObject& yard = ObjectAt("Yard");
  const std::vector<LookupPet*> pets = yard.GetComponents<LookupPet>();
  ASSERT_EQ(pets.size(), 2u);
  EXPECT_EQ(pets[0], yard.GetComponent<LookupCat>());
  EXPECT_EQ(pets[1], yard.GetComponent<LookupDog>());
  // Three over the whole scene: the cat and dog in Yard and the dog in Kennel.
  EXPECT_EQ(game->FindObjectsOfType<LookupPet>().size(), 3u);
  EXPECT_EQ(game->FindObjectOfType<Collider2D>(), yard.GetComponent<BoxCollider2D>());

  // A component comes with its own type: lookups trust it.
  EXPECT_THROW(yard.AddComponent(std::make_unique<LookupDog>(), TypeInfo::Of<LookupPet>()), EngineError);
  // The refused component was not attached: Yard still has the four from its data.
  EXPECT_EQ(yard.components().size(), 4u);
}

TEST_F(EngineObjectsTest, AddedComponentsWakeAtOnceOnLiveObjectsOnly) {
  Open(R"([{"name": "Live"}, {"name": "Asleep", "active": false}])");
  // Awake and OnEnable run inside AddComponent when the object is active, without waiting for a
  // frame.
  StepProbe& live = ObjectAt("Live").AddComponent<StepProbe>();
  ObjectAt("Asleep").AddComponent<StepProbe>();
  EXPECT_EQ(Steps(), (Strings{"Live.Awake", "Live.OnEnable"}));
  EXPECT_EQ(ObjectAt("Live").GetComponent<StepProbe>(), &live);
  EXPECT_EQ(live.type().name(), "StepProbe");
  ObjectAt("Asleep").SetActive(true);
  // The log was not cleared, so the first two steps are still those of Live; the activation adds
  // the two of Asleep.
  EXPECT_EQ(Steps(), (Strings{"Live.Awake", "Live.OnEnable", "Asleep.Awake", "Asleep.OnEnable"}));
}

TEST_F(EngineObjectsTest, FindByPathReachesObjectsOfEveryLoadedScene) {
  Open(R"([
    {"name": "Keeper"},
    {"name": "Root", "children": [{"name": "Mid", "children": [{"name": "Leaf"}]},
                                  {"name": "Hidden", "active": false, "children": [{"name": "Below"}]}]},
    {"name": "Twin", "active": false, "tag": "first"},
    {"name": "Twin", "tag": "second"}
  ])");
  // Moves Keeper out of the open scene, so its row in the table passes only if the search covers
  // the kept scene too.
  game->DontDestroyOnLoad(ObjectAt("Keeper"));

  // Each path is searched twice, once among active objects and once among all. A hidden parent
  // makes the two differ, as for Root/Hidden/Below.
  struct Case {
    const char* path;
    const char* activeOnly;  // path of what Find gives, "" for nothing
    const char* anyState;    // and what the search that includes inactive objects gives
  };
  const Case cases[] = {
      {"Root", "Root", "Root"},
      {"Root/Mid/Leaf", "Root/Mid/Leaf", "Root/Mid/Leaf"},
      {"Root/Mid/Nope", "", ""},
      {"Mid", "", ""},  // not a root
      {"Root/Hidden", "", "Root/Hidden"},
      {"Root/Hidden/Below", "", "Root/Hidden/Below"},  // active itself, hidden by its parent
      {"Keeper", "Keeper", "Keeper"},                  // in the kept scene
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    GameObject* active = GameObject::Find(c.path);
    GameObject* any = game->FindByPath(c.path, true);
    // The paths are compared instead of the pointers, so one table can hold all answers, with the
    // empty string for nothing found.
    EXPECT_EQ(active ? active->Path() : "", c.activeOnly);
    EXPECT_EQ(any ? any->Path() : "", c.anyState);
  }
  // Of two roots with one name, the search for active objects skips the hidden one.
  ASSERT_NE(GameObject::Find("Twin"), nullptr);
  EXPECT_EQ(GameObject::Find("Twin")->tag(), "second");
  // With inactive objects included, the first Twin in scene order wins, although it is hidden.
  EXPECT_EQ(game->FindByPath("Twin", true)->tag(), "first");
}

TEST_F(EngineObjectsTest, CreateMakesAnActiveRootOfTheActiveScene) {
  // The fixture starts the engine without a scene, and a new root needs one to belong to. That is
  // why this check has to come before Open.
  EXPECT_THROW(GameObject::Create("Early"), EngineError) << "no scene is open yet";
  Scene& scene = Open("[]");
  GameObject& made = GameObject::Create("Made");
  EXPECT_EQ(made.scene(), &scene);
  EXPECT_EQ(made.parent(), nullptr);
  EXPECT_TRUE(made.activeInHierarchy());
  EXPECT_EQ(GameObject::Find("Made"), &made);
  EXPECT_EQ(made.transform().position(), (Vec3{0, 0, 0}));
}

TEST_F(EngineObjectsTest, ADetachedTreeWakesWhenAdoptedIntoAScene) {
  Open(R"([{"name": "Holder"}])");
  auto tree = GameObject::CreateDetached("Loose");
  tree->AddComponent<StepProbe>();
  // AttachChild takes over the new part and returns it, still outside any scene. Adding probes
  // there wakes nothing, although both objects are active.
  tree->AttachChild(GameObject::CreateDetached("Part")).AddComponent<StepProbe>();
  EXPECT_EQ(tree->scene(), nullptr);
  // SetParent works between objects that are already in a scene. A detached tree is still owned by
  // the caller, and SetParent has no way to take that over.
  EXPECT_THROW(tree->transform().SetParent(&ObjectAt("Holder").transform()), EngineError)
      << "a detached tree is placed with Adopt";
  EXPECT_EQ(Steps(), Strings{});

  // The move hands the tree to the engine, so tree must not be used afterwards; the returned
  // reference takes its place. The children come along and wake after their parent.
  GameObject& loose = game->Adopt(std::move(tree), &ObjectAt("Holder").transform());
  EXPECT_EQ(loose.parent(), &ObjectAt("Holder"));
  EXPECT_EQ(loose.scene(), game->activeScene());
  EXPECT_EQ(ObjectAt("Holder/Loose/Part").scene(), game->activeScene());
  EXPECT_EQ(Steps(), (Strings{"Loose.Awake", "Loose.OnEnable", "Part.Awake", "Part.OnEnable"}));
}

TEST_F(EngineObjectsTest, ShowingAndHidingALiveObjectIsTracedWhenItsOwnFlagChanges) {
  TraceLog trace;
  game->SetTraceSink(&trace);
  Open(R"([{"name": "Canvas", "children": [{"name": "Panel", "active": false}]}])");
  // Drops whatever opening the scene emitted, so the comparison below holds only the changes made
  // here.
  trace.events.clear();

  ObjectAt("Canvas/Panel").SetActive(true);
  ObjectAt("Canvas/Panel").SetActive(true);  // no change, no event
  ObjectAt("Canvas").SetActive(false);       // the panel's own flag stays as it is
  auto detached = GameObject::CreateDetached("Loose");
  detached->SetActive(false);  // outside every scene: nothing to observe
  // Four SetActive calls within the scene or outside it leave two events. Hiding Canvas also takes
  // Panel out of view, but Panel gets no event, since its own flag did not change.
  EXPECT_EQ(trace.events, (Strings{R"(active {"path":"Canvas/Panel","value":true})",
                                   R"(active {"path":"Canvas","value":false})"}));
  // The sink is a local of this test, while the game lives on until the fixture takes it down.
  // Leaving it set would let the teardown emit into a destroyed object.
  game->SetTraceSink(nullptr);
}

}  // namespace
}  // namespace marble::enginetest
