#pragma once
// A running game for tests: the player's stored values in a temporary folder, and an engine on a
// game-data folder written by the test (app.json, scenes, templates, assets).

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/prefs.h"
#include "tests/support/temp_dir.h"

namespace marble::testing {

// Collects every log line.
class LogCapture : public engine::LogSink {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  void Write(engine::LogLevel level, std::string_view text) override { lines.push_back({level, std::string(text)}); }
  bool Has(engine::LogLevel level, const std::string& text) const {
    for (const Line& l : lines)
      if (l.level == level && l.text == text) return true;
    return false;
  }
  bool Contains(const std::string& part) const {
    for (const Line& l : lines)
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<Line> lines;
};

// Collects every trace event with its fields.
class TraceCapture : public engine::TraceSink {
 public:
  struct Event {
    std::string name;
    nlohmann::json fields;
  };
  void Emit(std::string_view event, const nlohmann::json& fields) override { events.push_back({std::string(event), fields}); }
  // The events of this name, in order.
  std::vector<nlohmann::json> Of(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (const Event& e : events)
      if (e.name == name) found.push_back(e.fields);
    return found;
  }
  std::vector<Event> events;
};

// A JSON list of the given JSON texts: JsonList({Probed("A"), Probed("B")}). Built up by appending:
// g++ 12 at -O3 takes "[" + a returned string for a copy between overlapping buffers (a false
// -Wrestrict).
inline std::string JsonList(std::initializer_list<std::string> items) {
  std::string list = "[";
  for (const std::string& item : items) {
    if (list.size() > 1) list += ", ";
    list += item;
  }
  list += ']';
  return list;
}

// The line the reminder controller logs at error level for every notification it hands over.
inline bool IsReminderHandOver(const std::string& line) {
  return line.starts_with("ASSIGN_KEY_NOTIFICATION_DAY_CONNECTED ");
}

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override { WriteApp("com.test.marble", "1.0.5"); }

  void TearDown() override { StopGame(); }

  void WriteApp(const std::string& identifier, const std::string& version) {
    data.Write("app.json", R"({"identifier": ")" + identifier + R"(", "version": ")" + version +
                               R"(", "productName": "Marble Test", "firstScene": "Main"})");
  }

  // Opens the stored values (kept across restarts of the game within one test) and the engine.
  void StartGame() {
    StopGame();
    preferences = engine::PlayerPreferences::Open(player.path());
    engine::EngineConfig config;
    config.gameData = data.path();
    auto probe = std::make_unique<engine::SwitchableNetwork>();
    network = probe.get();
    config.network = std::move(probe);
    game = std::make_unique<engine::Engine>(std::move(config));
    game->Service<engine::PlayerPrefs>().Install(preferences.get());
    game->AddLogSink(&log);
    game->SetTraceSink(&trace);
  }

  void StopGame() {
    game.reset();
    preferences.reset();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) game->RunFrame(1.0 / 60);
  }

  // Writes scenes/<name>.json with these objects (a JSON list).
  void WriteScene(const std::string& name, const std::string& objects) {
    data.Write("scenes/" + name + ".json", R"({"objects": )" + objects + "}");
  }

  engine::GameObject& ObjectAt(const std::string& path) const {
    engine::GameObject* found = game->FindByPath(path, true);
    if (!found) throw std::runtime_error("no object at '" + path + "'");
    return *found;
  }

  template <class T>
  T& Get(const std::string& path) const {
    T* found = ObjectAt(path).GetComponent<T>();
    if (!found) throw std::runtime_error("no " + engine::ShortTypeName(typeid(T)) + " on '" + path + "'");
    return *found;
  }

  // The error lines logged so far.
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const LogCapture::Line& line : log.lines)
      if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    return errors;
  }

  TempDir data;    // game data
  TempDir player;  // the player's stored values
  std::unique_ptr<engine::PlayerPreferences> preferences;
  std::unique_ptr<engine::Engine> game;
  engine::SwitchableNetwork* network = nullptr;
  LogCapture log;
  TraceCapture trace;
};

}  // namespace marble::testing
