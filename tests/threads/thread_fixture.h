/*
 * Gives each test an engine on a temporary folder holding just app.json and an empty Main scene,
 * with two recording sinks attached. What the engine logs goes to ThreadLog and its trace events
 * to ThreadTrace, where tests look them up after running frames. Neither sink has a lock, so they
 * rely on being called and read on one thread.
 */
#pragma once
// An engine on a minimal game-data folder, with its log and trace collected on the main thread.
// The tests of this folder use threads and also run under ThreadSanitizer.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/support/temp_dir.h"

namespace marble::testing {

class ThreadLog : public engine::LogSink {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
    std::string thread;
  };
  void Write(engine::LogLevel level, std::string_view text) override { lines.push_back({level, std::string(text), "main"}); }
  // The thread is the name handed in by the caller, not the thread this runs on.
  void WriteFromThread(engine::LogLevel level, std::string_view text, std::string_view thread) override {
    lines.push_back({level, std::string(text), std::string(thread)});
  }
  // Compares the whole text, so a part of a line does not match.
  bool Has(const std::string& text) const {
    for (const Line& l : lines)
      if (l.text == text) return true;
    return false;
  }
  std::vector<Line> lines;
};

class ThreadTrace : public engine::TraceSink {
 public:
  void Emit(std::string_view event, const nlohmann::json& fields) override { events.push_back({std::string(event), fields}); }
  std::vector<nlohmann::json> Of(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (const auto& [n, f] : events)
      if (n == name) found.push_back(f);
    return found;
  }
  std::vector<std::pair<std::string, nlohmann::json>> events;
};

class ThreadFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    data.Write("app.json", R"({"identifier": "com.test.marble", "version": "1.0.5", "productName": "Marble Test", "firstScene": "Main"})");
    data.Write("scenes/Main.json", R"({"objects": []})");
    engine::EngineConfig config;
    config.gameData = data.path();
    game = std::make_unique<engine::Engine>(std::move(config));
    game->AddLogSink(&log);
    game->SetTraceSink(&trace);
  }
  // The engine holds pointers to log and trace, so it is destroyed while both still exist.
  void TearDown() override { game.reset(); }

  TempDir data;
  ThreadLog log;
  ThreadTrace trace;
  std::unique_ptr<engine::Engine> game;
};

}  // namespace marble::testing
