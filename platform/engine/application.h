#pragma once
// Platform queries: application identity, frame rate, time, screen, network reachability and
// random numbers. They answer for the running engine (Engine::Current()).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/engine/math.h"

namespace marble::engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class NetworkProbe {
 public:
  virtual ~NetworkProbe() = default;
  // Must not block: it is asked every frame while the no-internet panel is shown.
  virtual NetworkReachability Check() = 0;
};

// The desktop answer: reachable over the local network when the host has a default route through
// an interface that is up. The routing table is read at most once a second.
class HostNetworkProbe final : public NetworkProbe {
 public:
  explicit HostNetworkProbe(std::filesystem::path routeTable = "/proc/net/route");
  NetworkReachability Check() override;

 private:
  std::filesystem::path routeTable_;
  std::chrono::steady_clock::time_point checkedAt_{};
  bool everChecked_ = false;
  NetworkReachability last_ = NetworkReachability::NotReachable;
};

// The headless runner's network: on or off as the script says.
class SwitchableNetwork final : public NetworkProbe {
 public:
  void SetOnline(bool online) { online_ = online; }
  NetworkReachability Check() override {
    return online_ ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
  }

 private:
  bool online_ = true;
};

// What the game runs on. The engine says Android unless a front end says otherwise: the headless
// runner stands in for the phone; the desktop window is a Linux player.
enum class RuntimePlatform { Android, LinuxPlayer };

// The application's identity, from data/app.json.
struct AppInfo {
  std::string identifier;
  std::string version;
  std::string productName;
  std::string firstScene;
  // Throws DataError naming the file and the key when the file is missing or malformed.
  static AppInfo Load(const std::filesystem::path& file);
};

struct Application {
  static const std::string& identifier();
  static const std::string& version();
  static const std::string& productName();
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static NetworkReachability internetReachability();
  static RuntimePlatform platform();
};

struct Time {
  static float deltaTime();          // scaled seconds of this frame
  static float unscaledDeltaTime();  // real seconds of this frame
  static double time();              // scaled seconds since start
  static double realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();  // the simulation step, 0.02 s
  static long long frameCount();
};

// The finger (or mouse) as the engine last saw it, in screen pixels from the bottom-left corner.
struct Input {
  static Vec2 mousePosition();
};

struct Screen {
  static int width();
  static int height();
};

struct Random {
  static void InitState(std::uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);  // an empty range gives minInclusive
  static float Range(float minInclusive, float maxInclusive);
};

}  // namespace marble::engine
