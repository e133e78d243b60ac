/*
 * Opens the first scene and runs frames against the steady clock until a signal or the time limit
 * ends the loop, while a TraceWriter reports to the output stream. A frame is given the real time
 * since the one before it, so steps vary with the host.
 */
#include "app/play_headless.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/game_session.h"
#include "app/trace_writer.h"

namespace marble::app {

namespace {
std::atomic<bool> quitRequested{false};
// A signal handler may do very little, so it sets a flag and the loop does the stopping.
extern "C" void RequestQuit(int) { quitRequested = true; }
}  // namespace

int RunPlayHeadless(const CommonOptions& options, std::optional<double> seconds, std::ostream& out, std::ostream& errors) {
  try {
    GameSession session(options, nullptr);
    out << session.app().productName << " " << session.app().version
        << ": playing without a window, in real time, printing what happens."
        << (seconds ? "" : " Press Ctrl-C to quit.") << '\n';
    TraceWriter writer(session.engine(), out);
    session.engine().OpenScene(session.app().firstScene);

    // An earlier run in the same process may have left the flag set, which would end this one at
    // once.
    quitRequested = false;
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (!quitRequested) {
      const auto now = Clock::now();
      const double elapsed = std::chrono::duration<double>(now - start).count();
      if (seconds && elapsed >= *seconds) break;
      session.engine().RunFrame(std::chrono::duration<double>(now - last).count());
      last = now;
      // Keep to the target frame rate instead of spinning a core.
      const auto next = now + std::chrono::duration<double>(session.FixedFrameSeconds());
      // Counted from the frame's start: after 5 ms of work in a 20 ms frame it sleeps 15 ms, and
      // after an overlong frame not at all.
      std::this_thread::sleep_until(next);
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return 0;
  } catch (const engine::DataError& e) {
    errors << "marble play: " << e.what() << '\n';
  } catch (const engine::PreferenceError& e) {
    errors << "marble play: " << e.what() << '\n';
  }
  return 1;
}

}  // namespace marble::app
