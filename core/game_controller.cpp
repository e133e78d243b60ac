#include "core/game_controller.h"

#include "core/game_data.h"
#include "core/spawn_level.h"

namespace marble {

void GameController::Reflect(Reflector<GameController>& r) {
  r.field("listLevelObject", &GameController::listLevelObject).field("spawner", &GameController::spawner);
}

void GameController::Start() { spawner->SpawnEntities(GameData::HighestQuiz); }

void GameController::RemoveLevelPrefabs() {
  for (const Ref<GameObject>& level : listLevelObject)
    if (level) Destroy(*level);
  listLevelObject.clear();
}

MARBLE_COMPONENT(GameController)

}  // namespace marble
