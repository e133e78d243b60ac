/*
 * Sets up one run in dependency order: the app's description names the player's folder, the stores
 * in that folder are opened, and the engine is built and given raw pointers to them. The session
 * keeps ownership, so the stores and the optional clock must outlive the engine.
 */
#include "app/game_session.h"

#include "platform/clock.h"
#include "platform/notifications.h"
#include "platform/remote_config.h"

namespace marble::app {

GameSession::GameSession(const CommonOptions& options, std::unique_ptr<engine::NetworkProbe> network, int width,
                         int height) {
  engine::AppInfo app = engine::AppInfo::Load(options.gameData / "app.json");
  const std::filesystem::path folder = engine::PlayerDataFolder(app.identifier, options.dataDir);
  // The choice applies to the preferences, the remote values and the notifications; the two event
  // recorders are opened without it.
  const engine::StoreDurability durability =
      options.scratchDataDir ? engine::StoreDurability::Throwaway : engine::StoreDurability::Durable;
  preferences_ = engine::PlayerPreferences::Open(folder, durability);
  analytics_ = engine::MakeJsonLinesRecorder(folder / "analytics.jsonl");
  attribution_ = engine::MakeJsonLinesRecorder(folder / "attribution.jsonl");
  engine::EngineConfig config;
  config.gameData = options.gameData;
  config.screenWidth = width;
  config.screenHeight = height;
  config.seed = options.seed;
  config.network = std::move(network);
  // Moved only now, since the folder above was worked out from its identifier; later readers go
  // through the engine's copy.
  config.app = std::move(app);
  engine_ = std::make_unique<engine::Engine>(std::move(config));
  engine_->Service<engine::PlayerPrefs>().Install(preferences_.get());
  engine_->Service<engine::Analytics>().Install(analytics_.get());
  engine_->Service<engine::Attribution>().Install(attribution_.get());
  engine::RemoteConfig& remote = engine_->Service<engine::RemoteConfig>();
  remote.SetStorageFile(folder / "remote_config.json", durability);  // what the last run activated
  if (options.remoteConfigUrl) remote.OverrideServerAddress(*options.remoteConfigUrl);
  engine::SetTimeZone(options.timeZone);
  // The zone is set first because a wall time names a different instant in each zone: 10:00 at
  // UTC+2 is 08:00 UTC. Without a start time clock_ stays null and nothing is installed.
  if (options.startTime) {
    std::tm local{};
    engine::ParseLocalDateTime(*options.startTime, local);
    clock_ = engine::MakeEngineClock(engine::LocalClock::FromLocal(local));
    engine_->Service<engine::LocalClock>().Install(clock_.get());
  }
  // What was scheduled survives restarts; what fell due meanwhile is shown now, marked late.
  engine_->Service<engine::LocalNotifications>().SetStorageFile(folder / "notifications.json", durability);
}

// The engine goes first: its last destruction steps may still write stored values.
GameSession::~GameSession() { engine_.reset(); }

engine::Scene& GameSession::OpenScene(const std::string& name) {
  if (name != app().firstScene) engine_->OpenScene(app().firstScene);
  return engine_->OpenScene(name);
}

double GameSession::FixedFrameSeconds() const {
  const int rate = engine_->clock().targetFrameRate;
  // A rate of zero or below counts as 60, which also avoids dividing by zero: 30 gives about
  // 0.0333 s, 0 gives about 0.0167 s.
  return 1.0 / (rate > 0 ? rate : 60);
}

}  // namespace marble::app
