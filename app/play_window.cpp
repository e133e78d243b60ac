#include "app/play_window.h"

#include <chrono>
#include <memory>

#include "app/error_lines.h"
#include "app/game_session.h"
#include "app/window_memory.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/desktop/game_window.h"
#include "platform/desktop/freedesktop_notifications.h"
#include "platform/desktop/review_dialog.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/sdl_error.h"
#include "platform/desktop/sdl_libraries.h"
#include "platform/desktop/vibrator_device.h"
#include "platform/house_ads.h"
#include "platform/prefs.h"
#include "ui/viewport_handler.h"

namespace marble::app {

namespace {

// A desktop window may change size; a phone never does, so the scenes fit once and are told again here.
void RefitScreen(engine::Engine& engine) {
  for (ViewportHandler* handler : engine.FindObjectsOfType<ViewportHandler>())
    engine.Guard(*handler, "Fit", [handler] { handler->Fit(); });
}

// The size and mode the window opens with: what the command line says, else what the last run
// left, else the defaults.
WindowMemory WindowToOpen(const PlayOptions& options, const std::filesystem::path& folder, std::ostream& errors) {
  WindowMemory open{options.width, options.height, options.fullscreen};
  if (!options.rememberWindow) return open;
  std::string problem;
  const std::optional<WindowMemory> last = RecallWindow(folder, &problem);
  if (!problem.empty()) errors << "marble play: " << problem << '\n';
  if (!last) return open;
  if (!options.sizeGiven) {
    open.width = last->width;
    open.height = last->height;
  }
  open.fullscreen = options.fullscreen || (!options.sizeGiven && last->fullscreen);
  return open;
}

// The host's network, unless the run asks for one that is always up.
std::unique_ptr<engine::NetworkProbe> NetworkFor(const PlayOptions& options) {
  if (!options.alwaysOnline) return nullptr;
  return std::make_unique<engine::SwitchableNetwork>();
}

template <class Run>
int Reported(std::ostream& errors, Run&& run) {
  try {
    return run();
  } catch (const engine::DataError& e) {
    errors << "marble play: " << e.what() << '\n';
  } catch (const engine::PreferenceError& e) {
    errors << "marble play: " << e.what() << '\n';
  } catch (const desktop::FrontEndError& e) {
    errors << "marble play: " << e.what() << '\n';
  }
  return 1;
}

}  // namespace

int RunPlayWindow(const PlayOptions& options, std::ostream& errors, const FrameHook& hook) {
  return Reported(errors, [&] {
    const engine::AppInfo app = engine::AppInfo::Load(options.common.gameData / "app.json");
    const std::filesystem::path folder = engine::PlayerDataFolder(app.identifier, options.common.dataDir);
    const WindowMemory opening = WindowToOpen(options, folder, errors);
    desktop::SdlLibraries sdl(true, options.common.verbose);
    desktop::GameWindow window({app.productName, opening.width, opening.height, opening.fullscreen, false});
    GameSession session(options.common, NetworkFor(options), window.gameWidth(), window.gameHeight());
    engine::Engine& engine = session.engine();
    engine.SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    ErrorLines log(engine, errors, "marble play");

    std::unique_ptr<desktop::SdlAudio> audio;
    try {
      audio = std::make_unique<desktop::SdlAudio>(options.common.verbose);
    } catch (const desktop::FrontEndError& e) {
      errors << "marble play: " << e.what() << "; the game plays without sound\n";
    }
    desktop::DesktopVibrator vibrator(true);
    // The front end's speaker and vibrator serve for as long as the run lasts.
    engine::InstalledBackend<engine::Speaker> speaker(engine.Service<engine::Speaker>(), audio.get());
    engine::InstalledBackend<engine::VibratorService> motor(engine.Service<engine::VibratorService>(), &vibrator);
    // The window's review dialog answers the game's review requests for as long as the run lasts.
    desktop::ReviewDialog review(window.sdlWindow());
    engine::InstalledBackend<engine::ReviewService> reviewSheet(engine.Service<engine::ReviewService>(), &review);
    // Reminders that fall due while the game runs go to the desktop's notification service.
    std::string noDesktopNotifications;
    const auto reminders = desktop::MakeFreedesktopDisplay(session.app().productName, noDesktopNotifications);
    if (!reminders) engine::Debug::Log("Reminders go to the log only: " + noDesktopNotifications);
    engine::InstalledBackend<engine::LocalNotifications> shownReminders(engine.Service<engine::LocalNotifications>(),
                                                                        reminders.get());
    // The ads are our own house ads, drawn over the game.
    engine::HouseAdPresenter houseAds(engine.Service<engine::AdsService>());
    engine::InstalledBackend<engine::AdsService> adsShown(engine.Service<engine::AdsService>(), &houseAds);

    session.OpenScene(options.scene.value_or(session.app().firstScene));
    desktop::FramePacer pacer;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    for (;;) {
      const desktop::GameWindow::Events events = window.Pump(engine);
      if (events.quit) break;
      if (events.resized) RefitScreen(engine);
      if (hook && !hook(engine)) break;
      review.ShowPending(engine);
      const auto now = Clock::now();
      if (options.seconds && now - start >= std::chrono::duration<double>(*options.seconds)) break;
      engine.RunFrame(std::chrono::duration<double>(now - last).count());
      last = now;
      window.Draw(engine, vibrator.ShakeOffset(Clock::now()));
      pacer.Wait(engine.clock().targetFrameRate);
    }
    if (options.rememberWindow) {
      const auto [width, height] = window.windowedSize();
      if (const std::string problem = RememberWindow(folder, {width, height, window.fullscreen()}); !problem.empty())
        errors << "marble play: the window's size is not remembered: " << problem << '\n';
    }
    return 0;
  });
}

int RunScreenshot(const PlayOptions& options, std::ostream& errors, const FrameHook& hook) {
  return Reported(errors, [&] {
    desktop::SdlLibraries sdl(false, options.common.verbose);
    desktop::GameWindow window({"", options.width, options.height, false, true});
    GameSession session(options.common, NetworkFor(options), window.gameWidth(), window.gameHeight());
    engine::Engine& engine = session.engine();
    engine.SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    ErrorLines log(engine, errors, "marble play");
    engine::HouseAdPresenter houseAds(engine.Service<engine::AdsService>());
    engine::InstalledBackend<engine::AdsService> adsShown(engine.Service<engine::AdsService>(), &houseAds);

    session.OpenScene(options.scene.value_or(session.app().firstScene));
    // No speaker and no shake: the picture is the same on every run. Game time runs one target-rate frame at a time, so the same options give the same picture.
    while (engine.clock().realtime + 1e-9 < options.after) {
      if (hook && !hook(engine)) break;
      engine.RunFrame(session.FixedFrameSeconds());
    }
    window.Draw(engine);
    window.SavePng(*options.screenshot);
    return 0;
  });
}

}  // namespace marble::app
