/*
 * Runs the course of play: a level is spawned, its win starts the effects and a delayed win panel,
 * and nextLevel then swaps the old level for the new one. Two stored counters drive it:
 * GameData::HighestQuiz is a template index from 0, while GameData::HighestQuizText is the level
 * number shown to the player, from 1, and decides hints, ads and the rating panel. isOnSetting is
 * raised by a win, the hand tutorial and the rating panel, and lowered by nextLevel and
 * ChooseLevel. Each new level goes through Spawn, which makes the next win count again.
 */
#include "core/game_controller.h"

#include "ads/ads_calls.h"
#include "core/game_data.h"
#include "core/level_events.h"
#include "core/root_manager.h"
#include "core/spawn_level.h"
#include "platform/localization.h"
#include "ui/audio_manager.h"
#include "ui/language_index.h"
#include "ui/ui_controller.h"
#include "ui/vibration.h"

namespace marble {

namespace {

constexpr std::int64_t kWinVibrationMs = 500;
constexpr double kWinPanelDelay = 2;
constexpr double kHandTutorialDelay = 3;

}  // namespace

// ShowWinPanel and showHandHint_lv5 are also named as strings in the Invoke and CancelInvoke calls
// below, so the names have to change together.
void GameController::Reflect(Reflector<GameController>& r) {
  r.field("listLevelObject", &GameController::listLevelObject)
      .field("spawner", &GameController::spawner)
      .field("effectWin", &GameController::effectWin)
      .field("isOnSetting", &GameController::isOnSetting)
      .field("txtLevel", &GameController::txtLevel)
      .field("questionText", &GameController::questionText)
      .field("dataQuest", &GameController::dataQuest)
      .field("btnHint", &GameController::btnHint)
      .field("handHint", &GameController::handHint)
      .field("btnSetting", &GameController::btnSetting)
      .field("btn_Hint", &GameController::btn_Hint)
      .field("hint_you", &GameController::hint_you)
      .field("hint_Noyou", &GameController::hint_Noyou)
      .field("panelDrak", &GameController::panelDrak)
      .method("startGame", &GameController::startGame)
      .method("nextLevel", &GameController::nextLevel)
      .method("RemoveLevelPrefabs", &GameController::RemoveLevelPrefabs)
      .method("restartGame", &GameController::restartGame)
      .method("ChooseLevel", &GameController::ChooseLevel)
      .method("QuestText", &GameController::QuestText)
      .method("LoadTextLevel", &GameController::LoadTextLevel)
      .method("Show_hint", &GameController::Show_hint)
      .method("ShowWinPanel", &GameController::ShowWinPanel)
      .method("showHandHint_lv5", &GameController::showHandHint_lv5);
}

UiController& GameController::UI() { return UiController::Instance(); }

void GameController::Start() {
  // Hooked up before startGame spawns the first level, so a win raised by that level finds its
  // handler.
  m_WinAction.Add([self = Ref<GameController>(this)] { self->WinGame(); });
  // Shown numbers start at 1, so a stored 0 is raised before the label and Show_hint read it.
  if (GameData::HighestQuizText == 0) GameData::HighestQuizText = 1;
  if (GameData::HighestQuizText == 1) btnHint->SetActive(false);
  LoadTextLevel();
  startGame(UI().currentQuiz);
  CheckLanguage();  // the question above was chosen in the language as it stood before
  CheckShow_Rate();
  Show_hint();
}

void GameController::startGame(std::int32_t level) {
  QuestText(level);
  Spawn(level);
  SendLevelEvent("level_start_version_", GameData::HighestQuiz + 1);
}

void GameController::WinGame() {
  // Further win signals for the same level are dropped; each would otherwise queue another win
  // panel.
  if (winTaken_) return;
  winTaken_ = true;
  if (GameData::Vibrate) Vibration::Vibrate(kWinVibrationMs);
  isOnSetting = true;
  ParticleSystem& effect = *effectWin;
  effect.gameObject().SetActive(true);
  effect.Play();
  HideHandTutorial();
  StopAllCoroutines();  // ends a running TimerHint
  // A level won before its hand tutorial came needs no tutorial; left pending, it would darken
  // the next level and block its pieces.
  CancelInvoke("showHandHint_lv5");
  AudioManager& audio = *AudioManager::Instance;
  audio.PlaySoundFX(audio.win);
  Invoke("ShowWinPanel", kWinPanelDelay);
}

void GameController::ShowWinPanel() {
  // The first two levels end without an ad; level 3 is the first to call for one.
  if (GameData::HighestQuizText > 2) ads::showIntertital();
  UI().panelWin->SetActive(true);
  handHint->SetActive(false);
}

// Picks the help by shown number: level 1 gets only the picture, level 3 the delayed hand
// tutorial, other levels the timed hand.
void GameController::Show_hint() {
  Image& picture = *Ref<Image>(btn_Hint->GetComponent<Image>());
  switch (GameData::HighestQuizText) {
    case 1:
      picture.SetSprite(hint_you);
      break;
    case 3:
      Invoke("showHandHint_lv5", kHandTutorialDelay);
      picture.SetSprite(hint_Noyou);
      break;
    default:
      picture.SetSprite(hint_you);
      StartCoroutine(TimerHint(1));
      break;
  }
}

// With a limit of 5 and a start of 1, timeWaiting reaches 2, 3, 4 and 5 a second apart, so the
// hand appears after three waits and the following step ends the routine. A limit of 1 or less
// ends it at once without showing the hand.
Routine GameController::TimerHint(float vaTimer) {
  float timeWaiting = vaTimer;
  for (;;) {
    const std::int32_t limit = GameData::TimeHintHand;  // read anew on every step
    if (timeWaiting >= limit) co_return;
    timeWaiting += 1;
    if (timeWaiting >= limit) handHint->SetActive(true);
    co_await WaitForSeconds(1);
  }
}

void GameController::showHandHint_lv5() {
  isOnSetting = true;
  panelDrak->SetActive(true);
  handHint->SetActive(true);
}

// Leaves isOnSetting alone: WinGame raises it before calling this and needs it to stay raised.
void GameController::HideHandTutorial() {
  handHint->SetActive(false);
  panelDrak->SetActive(false);
}

void GameController::nextLevel(std::int32_t level) {
  handHint->SetActive(false);
  btnHint->SetActive(true);
  // Cleared before CheckShow_Rate, which raises it again when level 5 is reached; clearing it
  // later would undo that.
  isOnSetting = false;

  // Counted up first, because the label, the hint and the rating check below all read the new
  // number.
  GameData::HighestQuizText = GameData::HighestQuizText + 1;

  QuestText(level);
  LoadTextLevel();
  Show_hint();
  CheckShow_Rate();

  // Empties the whole list, so it has to come before Spawn or it could take the new level too.
  RemoveLevelPrefabs();
  Spawn(level);

  UI().panelWin->SetActive(false);
  UI().CheckInter2();  // sets or clears the input block again
  effectWin->gameObject().SetActive(false);
  btnSetting->SetActive(true);

  ads::LoadInter();

  // The win panel has stored the new template index already: the first event names the new
  // level, the second the one just completed.
  SendLevelEvent("level_start_version_", GameData::HighestQuiz + 1);
  // With a stored index of 4, the start event carries 5 and this one 4.
  SendLevelEvent("level_complete_version_", GameData::HighestQuiz);
}

void GameController::RemoveLevelPrefabs() {
  for (const Ref<GameObject>& level : listLevelObject)
    if (level) Destroy(*level);
  listLevelObject.clear();
}

// Leaves both counters as they are and sends no level event.
void GameController::restartGame(std::int32_t level) {
  HideHandTutorial();
  QuestText(level);
  RemoveLevelPrefabs();
  Spawn(level);
}

void GameController::ChooseLevel(std::int32_t level) {
  HideHandTutorial();
  CancelInvoke("showHandHint_lv5");  // the tutorial belonged to the level being left
  RemoveLevelPrefabs();
  GameData::HighestQuiz = level;
  UI().currentQuiz = GameData::HighestQuiz;
  Spawn(level);
  QuestText(level);
  LoadTextLevel_Choose(level);
  isOnSetting = false;
}

void GameController::QuestText(std::int32_t level) {
  const std::string& language = Localization::Current().currentLanguage();
  const Quest& quest = At(dataQuest->quests, level);
  const std::string* text = language == "English"      ? &quest.english
                            : language == "Vietnamese" ? &quest.vietnamese
                            : language == "Spanish"    ? &quest.es
                            : language == "Russian"    ? &quest.ru
                            : language == "France"     ? &quest.fr
                                                       : nullptr;
  // A language outside these five leaves the previous question on screen.
  if (text) questionText->SetText(*text);
}

void GameController::LoadTextLevel() {
  LocalizedLabel& label = *Ref<LocalizedLabel>(txtLevel->GetComponent<LocalizedLabel>());
  label.SetParameter("level", std::to_string(static_cast<std::int32_t>(GameData::HighestQuizText)));
  label.RefreshString();
}

// The index counts from 0, so choosing 4 stores and shows level 5.
void GameController::LoadTextLevel_Choose(std::int32_t index) {
  GameData::HighestQuizText = index + 1;
  LoadTextLevel();
}

void GameController::CheckLanguage() {
  const std::int32_t index = GameData::Language;
  // The range check comes before the cast, which would turn a negative index into a huge one.
  if (IsLanguageIndex(index)) Localization::Current().SetCurrentLanguage(kLanguageNames[static_cast<std::size_t>(index)]);
}

// Matches level 5 alone, both on reaching it through nextLevel and on starting the scene there.
void GameController::CheckShow_Rate() {
  if (GameData::HighestQuizText != 5) return;
  isOnSetting = true;
  UI().panelRate->SetActive(true);
}

void GameController::Spawn(std::int32_t level) {
  // Reset before spawning, so that a win raised by the new level is not taken for a repeat.
  winTaken_ = false;
  spawner->SpawnEntities(level);
}

void GameController::SendLevelEvent(const char* prefix, std::int64_t number) {
  if (!AnalyticsPresent() || RootManager::Instance->InNewVersion) return;
  LogAnalyticsEvent(LevelEventName(prefix, RootManager::Instance->version, number));
}

MARBLE_COMPONENT(GameController)

}  // namespace marble
