// Objects kept across scene loads, and what a load does to everything else.

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace marble::enginetest {
namespace {

// The opening scene has two roots: Keeper, with the child Pocket, and Local. Keeper's probe refers
// to Local, so a load that keeps only Keeper leaves that reference without a target.
class EngineKeptObjectsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    WriteScene("Next", testing::JsonList({Probed("Newcomer")}));
    Open(R"([{"name": "Keeper", "components": [{"type": "StepProbe", "fields": {"peer": "local"}}],
              "children": [)" + Probed("Pocket") + "]}, " + Probed("Local", R"("id": "local")") + "]");
    // One frame uses up Start for the opening objects, so a Start seen later for a kept object
    // would be a second one.
    Frames(1);
  }
  // Loads and then runs one frame, and the tests look at the outcome after that. It can be called
  // again: the open scene Next is then replaced by a new copy of itself.
  void LoadNext() {
    game->LoadScene("Next");
    Frames(1);
  }
};

TEST_F(EngineKeptObjectsTest, KeptObjectsSurviveASceneLoadAndTheRestIsDestroyed) {
  GameObject& keeper = ObjectAt("Keeper");
  game->DontDestroyOnLoad(keeper);
  EXPECT_EQ(keeper.scene(), &game->keptScene());
  ASSERT_EQ(game->keptScene().roots().size(), 1u);
  EXPECT_EQ(game->keptScene().roots()[0].get(), &keeper);
  ClearSteps();

  LoadNext();
  EXPECT_EQ(game->activeScene()->name(), "Next");
  // The old scene is torn down before the new one wakes. Keeper and Pocket are missing from the
  // list because a load gives kept objects neither OnDisable nor OnDestroy.
  EXPECT_EQ(Steps(), (Strings{"Local.OnDisable", "Local.OnDestroy", "Newcomer.Awake", "Newcomer.OnEnable"}));
  EXPECT_EQ(game->FindByPath("Local", true), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper/Pocket"), &ObjectAt("Keeper/Pocket"));
  EXPECT_FALSE(keeper.GetComponent<StepProbe>()->peer) << "what it pointed at in the old scene is gone";

  ClearSteps();
  Frames(1);
  // Start comes before all updates, and the kept scene updates ahead of the open one.
  EXPECT_EQ(Steps(true), (Strings{"Newcomer.Start", "Keeper.Update", "Pocket.Update", "Newcomer.Update"}))
      << "no second start for what was kept";
}

TEST_F(EngineKeptObjectsTest, OnlyRootObjectsCanBeKept) {
  // The refusal is logged as an error and not thrown, and the object stays where it was. Pocket
  // therefore goes down with its scene in the load below.
  game->DontDestroyOnLoad(ObjectAt("Keeper/Pocket"));
  EXPECT_EQ(Errors(), (Strings{"DontDestroyOnLoad only works for root objects: 'Keeper/Pocket'"}));
  EXPECT_TRUE(game->keptScene().roots().empty());
  LoadNext();
  EXPECT_EQ(game->FindByPath("Keeper/Pocket", true), nullptr);
  EXPECT_EQ(Count("Pocket", "OnDestroy"), 1);
}

TEST_F(EngineKeptObjectsTest, KeepingTwiceChangesNothing) {
  game->DontDestroyOnLoad(ObjectAt("Keeper"));
  game->DontDestroyOnLoad(ObjectAt("Keeper"));
  EXPECT_EQ(game->keptScene().roots().size(), 1u);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(EngineKeptObjectsTest, WhatMovesUnderAKeptObjectIsKeptAndStaysKeptAsARoot) {
  game->DontDestroyOnLoad(ObjectAt("Keeper"));
  GameObject& local = ObjectAt("Local");
  // Taking a new parent also changes the scene an object belongs to, with no call to
  // DontDestroyOnLoad for Local itself.
  local.transform().SetParent(&ObjectAt("Keeper").transform());
  EXPECT_EQ(local.scene(), &game->keptScene());
  LoadNext();
  EXPECT_EQ(game->FindByPath("Keeper/Local", false), &local);
  EXPECT_EQ(Count("Local", "OnDestroy"), 0);

  // Out to the roots again: a root of the scene it belongs to now.
  local.transform().SetParent(nullptr);
  EXPECT_EQ(local.scene(), &game->keptScene());
  LoadNext();
  EXPECT_EQ(GameObject::Find("Local"), &local);

  // Under an object of the open scene it belongs to that scene, and goes with it.
  local.transform().SetParent(&ObjectAt("Newcomer").transform());
  EXPECT_EQ(local.scene(), game->activeScene());
  LoadNext();
  // The new scene has a Newcomer again, so finding nothing means that the child went with the old
  // one. From here on local refers to a destroyed object and must not be used.
  EXPECT_EQ(game->FindByPath("Newcomer/Local", true), nullptr);
  EXPECT_EQ(Count("Local", "OnDestroy"), 1);
}

TEST_F(EngineKeptObjectsTest, AKeptObjectCanStillBeDestroyed) {
  game->DontDestroyOnLoad(ObjectAt("Keeper"));
  // A Ref can still be asked after its object is destroyed, when it reads as false; a plain
  // reference could not.
  Ref<GameObject> keeper = &ObjectAt("Keeper");
  Destroy(*keeper);
  Frames(1);
  EXPECT_FALSE(keeper);
  EXPECT_TRUE(game->keptScene().roots().empty());
  EXPECT_EQ(Count("Pocket", "OnDestroy"), 1);
}

TEST_F(EngineKeptObjectsTest, ObjectsMadeWhileASceneCloses) {
  data.Write("templates/debris.json", R"({"template": )" + Probed("Debris") + "}");
  // Leaving debris behind as it goes, both as a new root and as a copy.
  When("Local", "OnDestroy", [](StepProbe&) {
    GameObject::Create("Shard").AddComponent<StepProbe>();
    Engine::Current().Instantiate(Engine::Current().assets().Load<Prefab>("templates/debris")->root());
  });
  LoadNext();
  // Two more frames give any leftover the chance to show itself through an Update.
  Frames(2);
  EXPECT_EQ(game->FindByPath("Shard", true), nullptr);
  EXPECT_EQ(game->FindByPath("Debris", true), nullptr);
  EXPECT_EQ(Count("Shard", "Update"), 0);
  EXPECT_EQ(Count("Debris", "Update"), 0);
  // Equal counts allow both good outcomes, never woken (0 and 0) or woken and destroyed (1 and 1).
  // A leftover would give 1 and 0.
  EXPECT_EQ(Count("Shard", "Awake"), Count("Shard", "OnDestroy")) << "whatever woke says goodbye";
  EXPECT_EQ(Count("Debris", "Awake"), Count("Debris", "OnDestroy"));

  // The same when the game quits.
  When("Newcomer", "OnDestroy", [](StepProbe&) { GameObject::Create("LastShard").AddComponent<StepProbe>(); });
  StopGame();
  EXPECT_EQ(Count("LastShard", "Awake"), Count("LastShard", "OnDestroy"));
}

}  // namespace
}  // namespace marble::enginetest
