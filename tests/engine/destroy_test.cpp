// Destruction at the end of the frame, children with their parent, the steps on the way out, and
// references that read as empty afterwards.

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace marble::enginetest {
namespace {

// Reads through its references every frame; `reached` counts the frames it got past them.
class Watcher : public Component {
 public:
  // Naming the two references here lets scene data fill them by object id. `reached` and `seen`
  // are left out because only the test reads them.
  static void Reflect(Reflector<Watcher>& r) { r.field("target", &Watcher::target).field("probe", &Watcher::probe); }
  Ref<GameObject> target;
  Ref<StepProbe> probe;
  int reached = 0;
  std::string seen;
  void Update() override {
    // Using an empty reference throws at the arrow, which leaves Update before `reached` goes up.
    // The target is read first, so an empty probe shows up only while the target is still alive.
    seen = target->name();
    seen += "/" + std::to_string(probe->count);
    ++reached;
  }
};
MARBLE_COMPONENT(Watcher)

class EngineDestroyTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The root order matters: Driver updates before Crate and Late after it, so a test can act in
    // Driver and look at the result from Late within the same frame. The first frame gets waking
    // and starting out of the way, and clearing the log leaves only what a test causes.
    Open("[" + Probed("Driver") + R"(, {"name": "Crate", "id": "crate", "components": [{"type": "StepProbe"}],
              "children": [)" + Probed("Lid", R"("id": "lid")") + "]}, " + Probed("Late") + "]");
    Frames(1);
    ClearSteps();
  }
  // Runs `act` from the driver's Update in the next frame.
  void DuringNextFrame(std::function<void()> act) {
    const long long frame = game->clock().frame + 1;
    // The hook stays installed after this call returns, so it captures by value and compares the
    // frame number. Without that check it would act again in every later frame.
    When("Driver", "Update", [frame, act](StepProbe&) {
      if (Engine::Current().clock().frame == frame) act();
    });
    Frames(1);
  }
};

TEST_F(EngineDestroyTest, DestructionTakesEffectAtTheEndOfTheFrameWithTheChildren) {
  Ref<GameObject> crate = &ObjectAt("Crate");
  Ref<Transform> lidTransform = &ObjectAt("Crate/Lid").transform();
  Ref<StepProbe> lidProbe = &Probe("Crate/Lid");
  bool stillThereLater = false;
  // The terms are tested from left to right. When the hook runs again in the later frame, the
  // empty `crate` stops the expression before anything is reached through it.
  When("Late", "Update", [&](StepProbe&) { stillThereLater = crate && lidProbe && crate->activeInHierarchy(); });
  const std::size_t before = ObjectRegistry::LiveCount();

  DuringNextFrame([&] { Destroy(*crate); });
  EXPECT_TRUE(stillThereLater) << "until the frame ends the object is whole";
  // Both objects still get their Update after the Destroy call in Driver. The teardown then
  // follows Late's Update, parent before child, with OnDisable ahead of OnDestroy on each.
  EXPECT_EQ(Steps(true), (Strings{"Driver.Update", "Crate.Update", "Lid.Update", "Late.Update", "Crate.OnDisable",
                                  "Crate.OnDestroy", "Lid.OnDisable", "Lid.OnDestroy"}));
  EXPECT_FALSE(crate);
  EXPECT_FALSE(lidTransform);
  EXPECT_FALSE(lidProbe);
  EXPECT_EQ(game->FindByPath("Crate", true), nullptr);
  EXPECT_EQ(game->activeScene()->roots().size(), 2u);
  // The crate, its lid, their transforms and probes.
  EXPECT_EQ(ObjectRegistry::LiveCount(), before - 6);

  ClearSteps();
  Frames(1);
  EXPECT_EQ(Steps(true), (Strings{"Driver.Update", "Late.Update"}));
}

TEST_F(EngineDestroyTest, DestroyingAComponentLeavesItsObject) {
  GameObject& crate = ObjectAt("Crate");
  Ref<StepProbe> probe = &Probe("Crate");
  Destroy(*probe);
  Frames(1);
  EXPECT_FALSE(probe);
  EXPECT_EQ(crate.GetComponent<StepProbe>(), nullptr);
  // The object still has its transform, so this list holds only the components added to it.
  EXPECT_TRUE(crate.components().empty());
  EXPECT_EQ(game->FindByPath("Crate/Lid", false), &ObjectAt("Crate/Lid"));
  EXPECT_EQ(StepsOf("Crate"), (Strings{"OnDisable", "OnDestroy"}));
  EXPECT_EQ(Count("Lid", "Update"), 1);
}

TEST_F(EngineDestroyTest, EveryPartIsTornDownOnceWhateverIsListedTwice) {
  // The lambdas look the objects up when they run, inside the frame, so they find the scene opened
  // for their own round. The second lookup works because the first Destroy leaves the object in
  // place until the frame ends.
  const std::vector<std::pair<const char*, std::function<void()>>> orders = {
      {"object twice", [this] { Destroy(ObjectAt("Crate")); Destroy(ObjectAt("Crate")); }},
      {"child then parent", [this] { Destroy(ObjectAt("Crate/Lid")); Destroy(ObjectAt("Crate")); }},
      {"parent then child", [this] { Destroy(ObjectAt("Crate")); Destroy(ObjectAt("Crate/Lid")); }},
      {"component then object", [this] { Destroy(Probe("Crate")); Destroy(ObjectAt("Crate")); }},
      {"object then component", [this] { Destroy(ObjectAt("Crate")); Destroy(Probe("Crate/Lid")); }},
  };
  for (const auto& [what, act] : orders) {
    SCOPED_TRACE(what);
    Open(testing::JsonList({Probed("Driver"), R"({"name": "Crate", "components": [{"type": "StepProbe"}], "children": )" +
                                                  testing::JsonList({Probed("Lid")}) + "}"}));
    ClearSteps();
    DuringNextFrame(act);
    EXPECT_EQ(Count("Crate", "OnDestroy"), 1);
    EXPECT_EQ(Count("Lid", "OnDestroy"), 1);
    EXPECT_EQ(Count("Crate", "OnDisable"), 1);
    EXPECT_EQ(game->FindByPath("Crate", true), nullptr);
    // The Driver hook outlives its frame, so it is removed before the next round opens a new
    // scene.
    StepHooks().clear();
  }
}

TEST_F(EngineDestroyTest, WhatNeverWokeLeavesWithoutSteps) {
  Open("[" + Probed("Driver") + ", " + Probed("Asleep", R"("active": false)") + "]");
  Frames(1);
  ClearSteps();
  Ref<GameObject> asleep = &ObjectAt("Asleep");
  data.Write("templates/brief.json", R"({"template": )" + Probed("Brief") + "}");
  DuringNextFrame([&] {
    Destroy(*asleep);
    // Made and destroyed within one frame: it woke, so it says goodbye, but it never started.
    Destroy(game->Instantiate(game->assets().Load<Prefab>("templates/brief")->root()));
  });
  EXPECT_FALSE(asleep);
  // Asleep was inactive from the start and never got Awake, so it gets no OnDisable or OnDestroy
  // either. Brief wakes inside Instantiate, while Driver's Update is still running, and the list
  // has neither a Start nor an Update for it.
  EXPECT_EQ(Steps(true), (Strings{"Driver.Update", "Brief.Awake", "Brief.OnEnable", "Brief.OnDisable",
                                  "Brief.OnDestroy"}));
}

TEST_F(EngineDestroyTest, WhatOnDestroyDestroysGoesInTheSameFrame) {
  // Runs while the end-of-frame teardown is already going on. Late is the last root, so it is the
  // one picked, and a single frame must be enough to remove it as well.
  When("Crate", "OnDestroy", [](StepProbe& self) { Destroy(*self.gameObject().scene()->roots().back()); });
  Destroy(ObjectAt("Crate"));
  Frames(1);
  EXPECT_EQ(game->FindByPath("Late", true), nullptr);
  EXPECT_EQ(Count("Late", "OnDestroy"), 1);
}

// Opening a scene is frame 0: what its creation steps destroy (a second copy of a single-instance
// component, say) is gone at the end of it, before anything of the scene starts.
TEST_F(EngineDestroyTest, WhatASceneDestroysWhileOpeningIsGoneBeforeItsFirstFrame) {
  // The hook has to be in place before the scene opens, because Awake runs during the opening. The
  // peer reference is already filled by then, although Copy comes later in the scene.
  When("Original", "Awake", [](StepProbe& self) { Destroy(self.peer->gameObject()); });
  WriteScene("Pair", R"([{"name": "Original", "components": [{"type": "StepProbe", "fields": {"peer": "copy"}}]},
                         {"name": "Copy", "id": "copy", "components": [{"type": "StepProbe"}]}])");
  for (const char* how : {"opened", "loaded"}) {
    SCOPED_TRACE(how);
    Open("[]");
    ClearSteps();
    if (std::string(how) == "opened") {
      // OpenScene has done its work when it returns, while LoadScene is given a frame to take
      // effect. Both ways must leave Copy gone by the lookup below.
      game->OpenScene("Pair");
    } else {
      game->LoadScene("Pair");
      Frames(1);
    }
    EXPECT_EQ(game->FindByPath("Copy", true), nullptr);
    Frames(1);
    // Updates are included here, so the list shows that Copy had neither a Start nor an Update.
    EXPECT_EQ(StepsOf("Copy", true), (Strings{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(Count("Original", "Start"), 1);
  }
}

TEST_F(EngineDestroyTest, ReferencesCompareByWhatTheyReach) {
  Ref<GameObject> crate = &ObjectAt("Crate");
  Ref<GameObject> again = &ObjectAt("Crate");
  Ref<GameObject> lid = &ObjectAt("Crate/Lid");
  Ref<GameObject> never;
  // A reference to a derived component converts to one of its base type and still reaches the same
  // component.
  Ref<Component> asBase = Ref<StepProbe>(&Probe("Crate"));
  EXPECT_TRUE(crate == again);
  EXPECT_FALSE(crate == lid);
  EXPECT_TRUE(never == nullptr);
  EXPECT_EQ(asBase.get(), &Probe("Crate"));

  Destroy(ObjectAt("Crate"));
  Frames(1);
  EXPECT_TRUE(crate == nullptr);
  EXPECT_TRUE(crate == never) << "every empty reference is alike";
  EXPECT_FALSE(asBase);
  EXPECT_EQ(crate.get(), nullptr);
  // Outside a callback the error reaches the caller.
  EXPECT_THROW(crate->name(), EngineError);
  EXPECT_THROW(*never, EngineError);
}

TEST_F(EngineDestroyTest, AnEmptyReferenceEndsOnlyTheCallbackThatUsedItAndIsLoggedWithItsPlace) {
  Open(R"([{"name": "Holder", "children": [{"name": "Eyes", "components": [{"type": "Watcher",
              "fields": {"target": "crate", "probe": "crate"}}]}]},
           {"name": "Crate", "id": "crate", "components": [{"type": "StepProbe", "fields": {"count": 4}}]},
           {"name": "Unset", "components": [{"type": "Watcher"}]}, )" + Probed("After") + "]");
  // A plain C++ reference is enough for the watcher, since Holder and Eyes are not destroyed in
  // this test.
  Watcher& eyes = Get<Watcher>("Holder/Eyes");
  Frames(1);
  EXPECT_EQ(eyes.reached, 1);
  EXPECT_EQ(eyes.seen, "Crate/4");
  const std::string unset = "MissingReference: the GameObject reference is empty (never set, or its object was "
                            "destroyed) [object 'Unset', component 'Watcher', step 'Update']";
  EXPECT_EQ(Errors(), (Strings{unset}));

  Destroy(ObjectAt("Crate"));
  Frames(1);
  // The count is taken after the frame that destroys Crate, because Crate was still whole during
  // that frame's Update and the watcher got through once more.
  const int reached = eyes.reached;
  log.lines.clear();
  ClearSteps();
  Frames(2);
  EXPECT_EQ(eyes.reached, reached) << "the rest of its Update did not run";
  EXPECT_EQ(Count("After", "Update"), 2) << "the frame went on";
  const std::string emptied = "MissingReference: the GameObject reference is empty (never set, or its object was "
                              "destroyed) [object 'Holder/Eyes', component 'Watcher', step 'Update']";
  // Two frames give two pairs of errors. Holder stands before Unset in the scene, so its error
  // comes first in each pair.
  EXPECT_EQ(Errors(), (Strings{emptied, unset, emptied, unset}));

  // A component reference names the component's type.
  eyes.target = &ObjectAt("After");
  log.lines.clear();
  Frames(1);
  ASSERT_FALSE(Errors().empty());
  EXPECT_EQ(Errors()[0], "MissingReference: the StepProbe reference is empty (never set, or its object was "
                         "destroyed) [object 'Holder/Eyes', component 'Watcher', step 'Update']");
}

}  // namespace
}  // namespace marble::enginetest
