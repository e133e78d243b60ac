/*
 * Checks two ways for a component to be the single one of its type. GameController registers
 * itself in a static Instance as its scene is created, while LookupPanelProbe is searched for when
 * Instance() is called. The scenes written in SetUp hold one controller, two, or nothing at all,
 * and loading them in turn shows what each way does with a second copy, a replaced scene and an
 * empty one.
 */
#include "core/singleton.h"

#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "tests/support/game_fixture.h"

namespace marble {

// Found on first use, like the interface controller.
class LookupPanelProbe : public SingletonMonoBehavior<LookupPanelProbe> {
 public:
  // Ties the JSON field to the member. The scene sets 42 while the default is 0, which tells a
  // component found in the scene from one made on demand.
  static void Reflect(Reflector<LookupPanelProbe>& r) { r.field("tagValue", &LookupPanelProbe::tagValue); }
  std::int32_t tagValue = 0;
};
MARBLE_COMPONENT(LookupPanelProbe)

namespace {

using testing::GameFixture;

class SingletonTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // An empty level list, so the controller in Main has nothing to spawn.
    data.Write("assets/none.json", R"({"asset": "DataLevel", "fields": {"entitys": []}})");
    data.Write("scenes/Main.json", R"({"objects": [
      {"name": "GameController", "id": "gc", "components": [{"type": "GameController", "fields": {"spawner": "sp"}}]},
      {"name": "Spawner", "id": "sp", "components": [{"type": "SpawnLevel",
        "fields": {"dataLevel": "assets/none", "parent": "levels", "gameController": "gc"}}]},
      {"name": "Levels", "id": "levels"},
      {"name": "Panel", "components": [{"type": "LookupPanelProbe", "fields": {"tagValue": 42}}]}
    ]})");
    data.Write("scenes/Twice.json", R"({"objects": [
      {"name": "First", "components": [{"type": "GameController"}]},
      {"name": "Second", "components": [{"type": "GameController"}]}
    ]})");
    data.Write("scenes/Bare.json", R"({"objects": []})");
    StartGame();
  }
};

TEST_F(SingletonTest, RegistersOnCreationAndALaterCopyDestroysItsObject) {
  game->OpenScene("Twice");
  // No frame has run yet, so registration has to happen while the scene is being opened.
  ASSERT_TRUE(GameController::Instance);
  EXPECT_EQ(GameController::Instance->gameObject().name(), "First");
  Frames(1);
  EXPECT_EQ(game->FindByPath("Second", true), nullptr);
  EXPECT_EQ(GameController::Instance->gameObject().name(), "First");
}

TEST_F(SingletonTest, ReloadingTheSceneReplacesTheInstance) {
  game->OpenScene("Main");
  GameController* old = GameController::Instance.get();
  ASSERT_NE(old, nullptr);
  game->LoadScene("Main");
  Frames(1);
  ASSERT_TRUE(GameController::Instance);
  // The old pointer serves only for its address here; it must not be followed once its scene has
  // been replaced.
  EXPECT_NE(GameController::Instance.get(), old);
  game->LoadScene("Bare");
  Frames(1);
  EXPECT_FALSE(GameController::Instance);
}

TEST_F(SingletonTest, LookupFindsTheSceneComponentThenSearchesAgainAfterItIsGone) {
  game->OpenScene("Main");
  EXPECT_EQ(LookupPanelProbe::Instance().tagValue, 42);
  // A repeated call has to return the same component and not create another.
  EXPECT_EQ(&LookupPanelProbe::Instance(), &LookupPanelProbe::Instance());

  game->LoadScene("Bare");
  Frames(1);
  // None in the scene: a bare one is created on an object named after the type.
  LookupPanelProbe& created = LookupPanelProbe::Instance();
  EXPECT_EQ(created.tagValue, 0);
  EXPECT_EQ(created.gameObject().name(), "LookupPanelProbe");
  EXPECT_NE(game->FindByPath("LookupPanelProbe", false), nullptr);
}

}  // namespace
}  // namespace marble
