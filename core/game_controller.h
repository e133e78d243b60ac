#pragma once
// Runs the level flow of the game scene: starts the stored level with its question, sets up the
// hint button and the timed pointing hand, takes the win from the level's pieces, plays the win
// feedback and opens the win panel, and moves on to the next level, restarts one, or jumps to a
// chosen one.
//
// Two counters run side by side: the template index (GameData::HighestQuiz, in memory
// UiController::currentQuiz) picks the template and question row; the level number
// (GameData::HighestQuizText) is what the player sees and what gates per-level behaviour.

#include <string>
#include <vector>

#include "core/level_data.h"
#include "core/singleton.h"
#include "platform/rich_text.h"

namespace marble {

class SpawnLevel;
class UiController;

class GameController : public Singleton<GameController> {
 public:
  static void Reflect(Reflector<GameController>& r);

  std::vector<Ref<GameObject>> listLevelObject;  // objects spawned for the current level
  Ref<SpawnLevel> spawner;
  Action m_WinAction;        // invoked by the level's pieces at their goal
  bool isOnSetting = false;  // the input block: while set, pieces ignore the finger
  Ref<GameObject> btnSetting;
  Ref<Button> btn_Hint;
  std::string hint_you;    // the hint button's picture when a hint costs a video
  std::string hint_Noyou;  // ... and when it is free
  Ref<GameObject> panelDrak;

  static UiController& UI();

  void startGame(std::int32_t level);
  void nextLevel(std::int32_t level);
  void RemoveLevelPrefabs();
  void restartGame(std::int32_t level);
  void ChooseLevel(std::int32_t level);
  void QuestText(std::int32_t level);
  void LoadTextLevel();
  void Show_hint();
  // Whether the level spawned last has been won.
  bool IsLevelWon() const { return winTaken_; }

 protected:
  void Start() override;

 private:
  void WinGame();
  void ShowWinPanel();
  void LoadTextLevel_Choose(std::int32_t index);
  void CheckLanguage();
  void CheckShow_Rate();
  void showHandHint_lv5();
  // Takes the dark overlay and the hand down; left up, they would outlast the level.
  void HideHandTutorial();
  Routine TimerHint(float vaTimer);

  // Every level spawn goes through here, so that the next level can be won again.
  void Spawn(std::int32_t level);
  // "level_start_version_..." and friends, only with an analytics component and outside a new version.
  void SendLevelEvent(const char* prefix, std::int64_t number);

  Ref<ParticleSystem> effectWin;
  Ref<RichTextLabel> txtLevel;
  Ref<RichTextLabel> questionText;
  Asset<DataQuest> dataQuest;
  Ref<GameObject> btnHint;
  Ref<GameObject> handHint;

  // Two arrivals may both see the goal count; the win is taken once per spawned level.
  bool winTaken_ = false;
};

}  // namespace marble
