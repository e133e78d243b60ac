#pragma once
// One run of the game: the player's stored values opened and installed, and an engine on the
// game data. Shared by the headless runner, the player front end and the data checks.

#include <memory>
#include <string>

#include "app/options.h"
#include "platform/engine.h"
#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/prefs.h"

namespace marble::app {

class GameSession {
 public:
  // The headless runner passes its switchable network; otherwise the host's network is asked.
  GameSession(const CommonOptions& options, std::unique_ptr<engine::NetworkProbe> network, int width = 1080,
              int height = 1920);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::Engine& engine() { return *engine_; }
  // Opens a scene as a launch reaches it: any scene but the first is opened after the first one's
  // creation steps, so the objects it keeps across loads (the application root) exist.
  engine::Scene& OpenScene(const std::string& name);
  const engine::AppInfo& app() const { return engine_->app(); }
  // Seconds per frame for the deterministic clock: one frame at the target frame rate.
  double FixedFrameSeconds() const;

 private:
  std::unique_ptr<engine::PlayerPreferences> preferences_;
  std::unique_ptr<engine::EventRecorder> analytics_, attribution_;
  std::unique_ptr<engine::ClockBackend> clock_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace marble::app
