/*
 * Parses the whole script, builds a session with a switchable network and a fixed start time,
 * opens the first scene and then lets a Runner carry out the commands in order. Time moves by
 * fixed frames instead of the host's clock, and work on other threads is waited for, so that the
 * same script gives the same trace. Script, data and preference errors end the run with one line
 * on the error stream and exit code 1.
 */
#include "app/sim_runner.h"

#include <algorithm>

#include "app/game_session.h"
#include "app/sim_script.h"
#include "app/trace_writer.h"
#include "core/game_data.h"
#include "core/util_game.h"
#include "platform/analytics.h"
#include "platform/remote_config.h"
#include "platform/remote_config_scripted.h"
#include "platform/ads.h"
#include "platform/review.h"

namespace marble::app {

namespace {

using engine::Vec2;

// Carries out parsed commands against one session. It owns none of the three objects it refers to,
// so they must outlive it.
class Runner {
 public:
  Runner(GameSession& session, engine::SwitchableNetwork& network, engine::ScriptedRemoteConfig& server)
      : session_(session), network_(network), server_(server) {}

  // Only Frames and Seconds run frames here; the other commands act between frames, so a script
  // needs one of those two for the game to play on. The fields read in each case are those the
  // parser filled for that kind.
  void Run(const SimCommand& c) {
    engine::Engine& e = session_.engine();
    switch (c.kind) {
      case SimCommand::Kind::Frames:
        for (long long i = 0; i < c.count; ++i) e.RunFrame(session_.FixedFrameSeconds());
        break;
      // Runs whole frames until the time is reached: with frames of 0.02 s, 0.1 s takes five. The
      // small margin keeps rounding in the summed clock from adding a sixth, and 0 seconds runs no
      // frame.
      case SimCommand::Kind::Seconds: {
        // Seconds of the clock itself, so a time scale of 0 cannot stall the script.
        const double until = e.clock().realtime + c.seconds;
        while (e.clock().realtime < until - 1e-9) e.RunFrame(session_.FixedFrameSeconds());
        break;
      }
      case SimCommand::Kind::Press: e.PointerDown(Aim(c)); break;
      case SimCommand::Kind::Move: e.PointerMove(Aim(c)); break;
      // The release takes no target: the pointer goes up where the last press or move left it.
      case SimCommand::Kind::Release: e.PointerUp(e.pointerPosition()); break;
      case SimCommand::Kind::Click: {
        engine::GameObject* object = e.FindByPath(c.path, true);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button) Fail(c, "there is no button at '" + c.path + "'");
        // A real tap on the button's centre: whatever is on top there takes it.
        const Vec2 centre = button->CenterOnScreen();
        // Down and up follow each other with no frame between them; a script that needs a held
        // button uses press, frames and release.
        e.PointerDown(centre);
        e.PointerUp(centre);
        break;
      }
      case SimCommand::Kind::Network: network_.SetOnline(c.on); break;
      case SimCommand::Kind::Focus: e.SetFocus(c.on); break;
      case SimCommand::Kind::Pause: e.SetPause(c.on); break;
      case SimCommand::Kind::Pref: {
        const auto& keys = GameData::ShortKeys();
        // A mistyped key would otherwise go unnoticed and leave the game's own value in place, so
        // the script stops and lists the known keys.
        if (std::find(keys.begin(), keys.end(), c.key) == keys.end())
          Fail(c, "'" + c.key + "' is not a stored value; known keys: " + KnownKeys());
        UtilGame::SetDataInt(c.key, c.number, "none");
        break;
      }
      case SimCommand::Kind::Remote: e.Service<engine::RemoteConfig>().SetActive(c.key, c.text); break;
      case SimCommand::Kind::Scene: e.LoadScene(c.path); break;
      case SimCommand::Kind::Review: ScriptReview(c); break;
      case SimCommand::Kind::Ads: ScriptAds(c); break;
      case SimCommand::Kind::Server: server_.SetValue(c.key, c.text); break;
      case SimCommand::Kind::Fetch: ScriptFetch(c); break;
      case SimCommand::Kind::AnalyticsDeps:
        // The dereference relies on ParseScript, which refuses a status name that this lookup does
        // not know.
        e.Service<engine::Analytics>().SetScriptedDependencyStatus(*engine::DependencyStatusNamed(c.text));
        break;
    }
  }

 private:
  // Being noreturn, it lets callers use a pointer straight after their null check. The line number
  // is that of the script text, as the parser counted it.
  [[noreturn]] static void Fail(const SimCommand& c, const std::string& what) {
    throw ScriptError("script line " + std::to_string(c.line) + ": " + what);
  }

  static std::string KnownKeys() {
    std::string list;
    for (auto key : GameData::ShortKeys()) list += (list.empty() ? "" : ", ") + std::string(key);
    return list;
  }

  // The outcome and the latency are separate settings, so 'fetch latency 2' followed by 'fetch
  // error' sets up both. Only a throttled outcome carries a time of its own.
  void ScriptFetch(const SimCommand& c) {
    using Part = SimCommand::FetchPart;
    using Outcome = engine::ScriptedRemoteConfig::Outcome;
    switch (c.fetch) {
      case Part::Ok: server_.SetOutcome(Outcome::Ok); break;
      case Part::Error: server_.SetOutcome(Outcome::Error); break;
      case Part::Throttled: server_.SetOutcome(Outcome::Throttled, c.seconds); break;
      case Part::Pending: server_.SetOutcome(Outcome::Pending); break;
      case Part::Cancelled: server_.SetOutcome(Outcome::Cancelled); break;
      case Part::Latency: server_.SetLatency(c.seconds); break;
    }
  }

  static void ScriptAds(const SimCommand& c) {
    engine::AdsScript& ads = engine::AdsService::Current().script();
    engine::AdFormat format = engine::AdFormat::Banner;
    // The parser has checked the name for the commands that have a format. The watch and reward
    // commands have none, and their cases below leave rules alone.
    engine::AdFormatFromName(c.key, format);
    engine::AdFormatScript& rules = ads.of(format);
    using Part = SimCommand::AdsPart;
    switch (c.ads) {
      case Part::Fill: rules.fill = c.on; break;
      case Part::Fail:
        // The narrowing loses nothing, since the parser limits the count to 1 to 1,000,000.
        rules.failures = static_cast<int>(c.count);
        rules.failureCode = c.number;
        break;
      case Part::Latency: rules.latency = c.seconds; break;
      case Part::DisplayFail:
        rules.displayFailures = static_cast<int>(c.count);
        rules.displayCode = c.number;
        break;
      case Part::WatchToEnd:
        ads.watch = engine::AdWatch::ToTheEnd;
        // Undoes an earlier 'ads reward late', which shares the watch mode ToTheEnd and differs
        // from this case by this flag.
        ads.rewardAfterClose = false;
        break;
      case Part::CloseEarly:
        ads.watch = engine::AdWatch::CloseEarly;
        ads.closeAfter = c.seconds;
        break;
      case Part::RewardLate:
        ads.watch = engine::AdWatch::ToTheEnd;
        ads.rewardAfterClose = true;
        ads.rewardDelay = c.seconds;
        break;
    }
  }

  // Each part writes only its own fields, so the answer's code, its delay and the sheet's
  // behaviour can be set by separate lines in any order.
  static void ScriptReview(const SimCommand& c) {
    engine::ReviewScript& review = engine::ReviewService::Current().script();
    switch (c.review) {
      case SimCommand::ReviewPart::Ok: review.answer.code = engine::ReviewErrorCode::NoError; break;
      case SimCommand::ReviewPart::Fail: review.answer.code = static_cast<engine::ReviewErrorCode>(c.number); break;
      case SimCommand::ReviewPart::Latency: review.answer.seconds = c.seconds; break;
      case SimCommand::ReviewPart::Sheet:
        review.sheetSeconds = c.seconds;
        review.choice.stars = c.stars;
        break;
    }
  }

  // The screen point of a world point or of an object's position, through the main camera.
  Vec2 Aim(const SimCommand& c) {
    engine::Vec3 world;
    if (c.point) {
      // The parser sets either the point or the path. A typed point lies on the plane z = 0, while
      // an object keeps its own depth, which matters to a perspective camera.
      world = {c.point->x, c.point->y, 0};
    } else {
      engine::GameObject* object = session_.engine().FindByPath(c.path, true);
      if (!object) Fail(c, "there is no object at '" + c.path + "'");
      world = object->transform().position();
    }
    engine::Camera* camera = engine::Camera::main();
    // Screen points exist only through a camera, so a script that aims in a scene without one ends
    // here.
    if (!camera) Fail(c, "there is no main camera to aim with");
    const engine::Vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }

  GameSession& session_;
  engine::SwitchableNetwork& network_;
  engine::ScriptedRemoteConfig& server_;
};

// A fixed start unless the script's command line gives one, so that a trace repeats anywhere.
CommonOptions WithRunnerClock(CommonOptions options) {
  // Only gaps are filled. The host's zone must not leak in, or the game's local times, and with
  // them the trace, would differ between machines.
  if (options.timeZone.empty()) options.timeZone = "UTC";
  if (!options.startTime) options.startTime = "2026-01-01T10:00:00";
  return options;
}

constexpr double kErrandWaitSeconds = 15;  // longer than a web transfer's own limit

// A script that says what the server answers or how fetches go gets the scripted server; the
// fetch and throttle times follow the runner's clock from a fixed date, so the trace repeats.
void ScriptRemoteConfig(engine::Engine& engine, const std::vector<SimCommand>& script, engine::ScriptedRemoteConfig& server) {
  engine::RemoteConfig& remote = engine.Service<engine::RemoteConfig>();
  auto queue = engine.mainThreadQueue();
  // The function holds its own copy of the queue handle and not a reference to the engine. A
  // published clock of 90 becomes a minute and a half past midnight on kFirstDay.
  remote.SetClock([queue] {
    constexpr std::chrono::sys_days kFirstDay{std::chrono::year(2026) / 1 / 1};
    return engine::SystemTime(kFirstDay) +
           std::chrono::duration_cast<engine::SystemTime::duration>(std::chrono::duration<double>(queue->publishedClock()));
  });
  // The whole script is searched beforehand, so a fetch line near the end still brings in the
  // scripted server from the start. A 'remote' line does not count, because it sets the active
  // value directly.
  const bool scripted = std::any_of(script.begin(), script.end(), [](const SimCommand& c) {
    return c.kind == SimCommand::Kind::Server || c.kind == SimCommand::Kind::Fetch;
  });
  if (scripted) remote.Install(&server);
}

}  // namespace

int RunSim(const SimOptions& options, std::istream& scriptText, std::ostream& trace, std::ostream& errors) {
  try {
    // Parsing comes first, so a malformed line ends the run before a session is built or any trace
    // is written.
    const std::vector<SimCommand> script = ParseScript(scriptText);
    auto network = std::make_unique<engine::SwitchableNetwork>();
    // Taken before the pointer is moved away: the move hands over ownership but leaves the object
    // where it is, so the reference holds while the session keeps it.
    engine::SwitchableNetwork& switchable = *network;
    // The scripted server outlives the session, whose worker may still be asking it.
    engine::ScriptedRemoteConfig server;
    GameSession session(WithRunnerClock(options.common), std::move(network));
    engine::Engine& engine = session.engine();
    engine.SetPlatform(options.platform);
    // Work on other threads lands in the frame after it was asked for, however fast the machine.
    engine.SetErrandWait(kErrandWaitSeconds);
    // The clock, the server and the writer are set up before the scene opens, so they are in place
    // for what its first objects do.
    ScriptRemoteConfig(engine, script, server);
    TraceWriter writer(engine, trace);
    session.OpenScene(options.scene.value_or(session.app().firstScene));
    Runner runner(session, switchable, server);
    // A command can still fail here, for instance on a path that does not exist; what was traced
    // before it stays written.
    for (const SimCommand& command : script) runner.Run(command);
    return 0;
  } catch (const ScriptError& e) {
    errors << "marble sim: " << e.what() << '\n';
  } catch (const engine::DataError& e) {
    errors << "marble sim: " << e.what() << '\n';
  } catch (const engine::PreferenceError& e) {
    errors << "marble sim: " << e.what() << '\n';
  }
  return 1;
}

}  // namespace marble::app
