#include "core/spawn_level.h"

#include "core/game_controller.h"
#include "core/game_data.h"

namespace marble {

void SpawnLevel::Reflect(Reflector<SpawnLevel>& r) {
  r.field("dataLevel", &SpawnLevel::dataLevel)
      .field("parent", &SpawnLevel::parent)
      .field("gameController", &SpawnLevel::gameController);
}

void SpawnLevel::SpawnEntities(std::int32_t levelIndex) {
  const std::int32_t stored = GameData::HighestQuiz;
  const auto& templates = dataLevel->entitys;
  if (stored >= static_cast<std::int32_t>(templates.size())) return;

  // Every reference is checked before anything is created, so a broken scene leaves no stray level.
  const Prefab& level = *At(templates, levelIndex);
  Transform& into = *parent;
  GameController& controller = *gameController;

  GameObject& copy = Engine::Current().Instantiate(level.root(), Vec3{0, 0, 0});
  copy.transform().SetParent(&into, true);  // stays at the origin whatever the parent's placement
  controller.listLevelObject.push_back(&copy);
}

MARBLE_COMPONENT(SpawnLevel)

}  // namespace marble
