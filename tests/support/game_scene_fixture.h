#pragma once
// The shipped game scene with levels of the test's own: the scene, fonts, interface texts and
// sounds come from data/, the level templates and question rows from the test.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "core/game_data.h"
#include "platform/localization.h"
#include "platform/rich_text.h"
#include "tests/support/game_fixture.h"
#include "ui/ui_controller.h"

namespace marble::testing {

// A level template with one tap piece that wins the level, and `steps` hint pointers.
std::string TapLevelTemplate(const std::string& name, int steps = 3);

// The question row of template i reads "<language code> <i>": "en 0", "vi 0", "es 0", "ru 0", "fr 0".
std::string QuestionRows(int count);

class GameSceneFixture : public GameFixture {
 protected:
  void SetUp() override;

  // Writes `count` tap levels ("Level0" ...) with their question rows.
  void UseTapLevels(int count);
  // Uses these template assets, with `count` question rows (one per template by default).
  void UseLevels(const std::vector<std::string>& templates, int questionRows = -1);
  // Uses the shipped catalogue: its level list, question rows, and what the templates draw with.
  void UseShippedLevels();
  // A shipped data file, read ("assets/level_list.json").
  static nlohmann::json ShippedJson(const std::string& file);

  // Opens the game scene (starting the engine unless the test has, to store values first) and
  // runs its first frame.
  void OpenGame(bool runFirstFrame = true);

  GameController& controller() const { return *GameController::Instance; }
  UiController& ui() const { return UiController::Instance(); }
  engine::RichTextLabel& label(const std::string& path) const { return Get<engine::RichTextLabel>(path); }
  std::string question() const { return label("Canvas/PanelGamePlay/QuestionLabel").text(); }
  std::string levelLabel() const { return label("Canvas/PanelGamePlay/LevelLabel").text(); }
  bool shown(const std::string& path) const { return ObjectAt(path).activeSelf(); }
  // What a level's pieces do at their goal.
  void Win() {
    if (controller().m_WinAction) controller().m_WinAction();
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // The name of the level spawned last.
  std::string spawnedLevel() const {
    const auto& spawned = controller().listLevelObject;
    return spawned.empty() || !spawned.back() ? "" : spawned.back()->name();
  }
};

}  // namespace marble::testing
