/*
 * Runs the level spawner inside the game scene, with three small templates in which a probe
 * component records its steps. OpenGame leads to the controller's first frame, which spawns the
 * template at the stored index GameData::HighestQuiz; further SpawnEntities calls add copies to
 * the controller's listLevelObject, and RemoveLevelPrefabs clears it. The stored index therefore
 * has to be set before OpenGame.
 */
#include "core/spawn_level.h"

#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "core/game_data.h"
#include "tests/support/game_scene_fixture.h"

namespace marble {

// Records when its steps ran and points at an object inside its own template.
class LevelPieceProbe : public Component {
 public:
  static void Reflect(Reflector<LevelPieceProbe>& r) { r.field("target", &LevelPieceProbe::target); }
  // Filled from the id "goal", an object of the same template. Each copy must point at its own
  // Goal, not at the template's.
  Ref<GameObject> target;
  bool awoken = false;
  bool started = false;
  void Awake() override { awoken = true; }
  void Start() override { started = true; }
};
MARBLE_COMPONENT(LevelPieceProbe)

namespace {

// The root sits at (3, 4, 0) so that a copy which kept the template's position would be noticed.
std::string Level(const std::string& name) {
  return R"({"template": {"name": ")" + name + R"(", "position": [3, 4, 0], "children": [
    {"name": "Piece", "components": [{"type": "LevelPieceProbe", "fields": {"target": "goal"}}]},
    {"name": "Goal", "id": "goal", "position": [1, 1, 0]}]}})";
}

class SpawnLevelTest : public testing::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    data.Write("levels/first.json", Level("First"));
    data.Write("levels/second.json", Level("Second"));
    data.Write("levels/third.json", Level("Third"));
    UseLevels({"levels/first", "levels/second", "levels/third"});
    StartGame();
  }

  // Both accessors go through GameController::Instance, so they can be used only after OpenGame.
  SpawnLevel& spawner() { return *GameController::Instance->spawner; }
  std::vector<Ref<GameObject>>& spawned() { return GameController::Instance->listLevelObject; }
};

TEST_F(SpawnLevelTest, GameStartsWithTheStoredTemplate) {
  // The index counts from zero, so 1 picks the second template.
  GameData::HighestQuiz = 1;
  OpenGame();
  ASSERT_EQ(spawned().size(), 1u);
  EXPECT_EQ(spawned()[0]->name(), "Second");
  EXPECT_NE(game->FindByPath("Levels/Second/Piece", false), nullptr);
}

TEST_F(SpawnLevelTest, CopyLandsAtTheOriginUnderTheParentWithItsOwnReferences) {
  OpenGame();
  // Moves the parent away from the origin as well. The copy must still report (0, 0, 0), with
  // neither this offset nor the template's own position showing through.
  ObjectAt("Levels").transform().SetPosition({5, -2, 1});
  spawner().SpawnEntities(0);
  // Entry 0 is the level spawned by OpenGame, so the copy made by this test is entry 1.
  GameObject& level = *spawned().at(1);
  EXPECT_EQ(level.parent()->name(), "Levels");
  EXPECT_EQ(level.transform().position(), (Vec3{0, 0, 0}));
  auto* piece = level.transform().Find("Piece")->gameObject().GetComponent<LevelPieceProbe>();
  EXPECT_EQ(piece->target.get(), &level.transform().Find("Goal")->gameObject());
  EXPECT_EQ(piece->target->transform().position(), (Vec3{1, 1, 0}));
}

TEST_F(SpawnLevelTest, CreationStepsRunAtOnceAndFirstFramesNextFrame) {
  OpenGame();  // the controller's first frame spawns the stored level
  auto* piece = game->FindByPath("Levels/First/Piece", false)->GetComponent<LevelPieceProbe>();
  EXPECT_TRUE(piece->awoken);
  EXPECT_FALSE(piece->started);
  Frames(1);
  EXPECT_TRUE(piece->started);
}

TEST_F(SpawnLevelTest, StoredIndexAtOrPastTheEndSpawnsNothing) {
  // With three templates, 3 is the first index past the end.
  for (std::int32_t stored : {3, 4, 100}) {
    GameData::HighestQuiz = stored;
    OpenGame();
    EXPECT_TRUE(spawned().empty()) << stored;
    // Index 0 is valid in itself, yet nothing appears: the stored index decides whether spawning
    // happens at all, whatever the argument.
    spawner().SpawnEntities(0);
    EXPECT_TRUE(spawned().empty()) << stored;
  }
}

TEST_F(SpawnLevelTest, EmptyListNeverSpawns) {
  // Replaces the three levels from SetUp, which works because the game scene is not open yet.
  UseLevels({}, 1);
  OpenGame();
  spawner().SpawnEntities(0);
  EXPECT_TRUE(spawned().empty());
  // The empty list has to be noticed before it is indexed, not by way of a logged error.
  EXPECT_FALSE(log.Contains("IndexOutOfRange"));
}

TEST_F(SpawnLevelTest, LastTemplateSpawnsWhenStoredIndexIsLast) {
  GameData::HighestQuiz = 2;
  OpenGame();
  ASSERT_EQ(spawned().size(), 1u);
  EXPECT_EQ(spawned()[0]->name(), "Third");
}

TEST_F(SpawnLevelTest, TwoSpawnsWithoutRemovalStayUntilTheNextRemoval) {
  OpenGame();
  spawner().SpawnEntities(1);
  ASSERT_EQ(spawned().size(), 2u);
  // Copies of the references, taken because the removal empties the list. Each one turns false
  // once its object is destroyed, which makes the delay visible.
  Ref<GameObject> first = spawned()[0], second = spawned()[1];
  GameController::Instance->RemoveLevelPrefabs();
  EXPECT_TRUE(spawned().empty());
  EXPECT_TRUE(first && second) << "destruction waits for the end of the frame";
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
}

TEST_F(SpawnLevelTest, IndexOutsideTheListIsAnEngineErrorAndCreatesNothing) {
  OpenGame();
  // Counted before the bad calls, so an object half made before the exception would show up as a
  // difference. The stored index is still in range here, so it is the argument that gets refused.
  const std::size_t objects = engine::ObjectRegistry::LiveCount();
  EXPECT_THROW(spawner().SpawnEntities(7), engine::EngineError);
  EXPECT_THROW(spawner().SpawnEntities(-1), engine::EngineError);
  EXPECT_EQ(engine::ObjectRegistry::LiveCount(), objects);
  EXPECT_EQ(spawned().size(), 1u);
}

}  // namespace
}  // namespace marble
