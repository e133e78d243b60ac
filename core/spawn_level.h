#pragma once
// Creates the scene copy of one level template and hands it to the game controller.

#include "core/level_data.h"
#include "platform/engine.h"

namespace marble {

class GameController;

class SpawnLevel : public Component {
 public:
  static void Reflect(Reflector<SpawnLevel>& r);

  Asset<DataLevel> dataLevel;
  Ref<GameController> gameController;

  // Spawns template `levelIndex` at the world origin under `parent`, unless the stored template
  // index is already past the end of the list.
  void SpawnEntities(std::int32_t levelIndex);

 private:
  Ref<Transform> parent;
};

}  // namespace marble
