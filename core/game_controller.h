#pragma once
// Runs the level flow of the game scene. For now it starts the stored level and keeps the
// spawned level objects; the level flow (question text, win sequence, next level, hints) builds
// on this.

#include <vector>

#include "core/singleton.h"

namespace marble {

class SpawnLevel;

class GameController : public Singleton<GameController> {
 public:
  static void Reflect(Reflector<GameController>& r);

  std::vector<Ref<GameObject>> listLevelObject;  // objects spawned for the current level
  Ref<SpawnLevel> spawner;

  // Destroys every object in listLevelObject and empties the list.
  void RemoveLevelPrefabs();

 protected:
  void Start() override;
};

}  // namespace marble
