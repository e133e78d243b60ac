/*
 * Keeps one root object across scene loads, then at start applies the progress reset, derives the
 * dotless version text and loads the stored new-version flag.
 */
#include "core/root_manager.h"

#include <algorithm>

#include "core/game_data.h"
#include "core/util_game.h"

namespace marble {

void RootManager::Reflect(Reflector<RootManager>& r) {
  r.field("UnlockLevel", &RootManager::UnlockLevel)
      .field("isShowAds", &RootManager::isShowAds)
      .field("isCapInter", &RootManager::isCapInter)
      .field("isShowAoA", &RootManager::isShowAoA)
      .field("isTestNotifile", &RootManager::isTestNotifile);
}

void RootManager::Awake() { RegisterKeptAcrossScenes(); }

void RootManager::Start() {
  if (UnlockLevel) {
    GameData::HighestQuiz = 0;
    GameData::HighestQuizText = 0;
  }
  Debug::LogError("VERSION: " + Application::version());
  version = Application::version();
  // remove shifts the kept characters forward and erase cuts off the leftover tail, so "1.2.3"
  // becomes "123".
  version.erase(std::remove(version.begin(), version.end(), '.'), version.end());
  Debug::LogError("VERSION1: " + version);
  // Reads false when no value is stored under this key.
  InNewVersion = UtilGame::GetDataBool("KEY_NEWVERSION", false, "none");
}

MARBLE_COMPONENT(RootManager)

}  // namespace marble
