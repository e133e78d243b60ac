/*
 * Answers the game's platform queries by forwarding them to the engine that is current at the
 * moment of the call, so they hold no state of their own and need a running engine. The setters
 * write to the same clock and generator that the getters and Range read. Two parts do work of
 * their own: the network probe, which reads the routing table and remembers its answer, and the
 * loading of the application's identity, which refuses bad data before an AppInfo is returned.
 */
#include "platform/engine/application.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/engine/json.h"
#include "platform/engine/reflection.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_data.h"

namespace marble::engine {

HostNetworkProbe::HostNetworkProbe(std::filesystem::path routeTable) : routeTable_(std::move(routeTable)) {}

NetworkReachability HostNetworkProbe::Check() {
  const auto now = std::chrono::steady_clock::now();
  // The flag is needed because a steady clock may start near zero at boot, where a default
  // checkedAt_ would pass for a recent check.
  if (everChecked_ && now - checkedAt_ < std::chrono::seconds(1)) return last_;
  everChecked_ = true;
  checkedAt_ = now;
  // A default route (destination 0.0.0.0) through an interface that is up and not loopback.
  last_ = NetworkReachability::NotReachable;
  // A table that cannot be opened yields no lines, so the answer stays NotReachable and is kept
  // for a second like any other.
  std::ifstream table(routeTable_);
  std::string line;
  std::getline(table, line);  // header
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway;
    unsigned flags = 0;
    // The flags column is hexadecimal and its lowest bit means "up": 0003 passes, 0002 does not. A
    // line with too few columns leaves flags at 0 and is skipped.
    fields >> iface >> destination >> gateway >> std::hex >> flags;
    const bool up = flags & 0x1;
    if (up && destination == "00000000" && iface != "lo") {
      last_ = NetworkReachability::ReachableViaLocalAreaNetwork;
      break;
    }
  }
  return last_;
}

namespace {

// Two or more parts joined by dots, each a letter followed by letters, digits or '_'. Checked by
// hand: std::regex recurses per character and overflows the stack on a long enough text.
bool IsPackageName(std::string_view name) {
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t parts = 0;
  std::size_t start = 0;
  // Takes one part per round. "com.example.game" counts three parts and passes; "game" has one and
  // fails; "com..game", "com." and an empty name fail on an empty part. After a final dot, start
  // equals the length, which substr still accepts.
  while (true) {
    const std::size_t dot = name.find('.', start);
    const std::string_view part = name.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (part.empty() || !letter(part.front())) return false;
    for (char c : part)
      if (!letter(c) && !digit(c) && c != '_') return false;
    ++parts;
    if (dot == std::string_view::npos) return parts >= 2;
    start = dot + 1;
  }
}

}  // namespace

AppInfo AppInfo::Load(const std::filesystem::path& file) {
  const std::string shown = file.string();
  const Json data = ReadJsonFile(file, shown);
  auto text = [&](const char* key) {
    if (!data.is_object() || !data.contains(key) || !data[key].is_string() || data[key].get<std::string>().empty())
      throw DataError(shown + ": \"" + key + "\" must be given as text");
    return data[key].get<std::string>();
  };
  // The keys are read in the order written, so with several bad ones the error names the first.
  AppInfo info{text("identifier"), text("version"), text("productName"), text("firstScene")};
  // The identifier names the player's data folder, so it must be a plain package name.
  if (!IsPackageName(info.identifier))
    throw DataError(shown + ": \"identifier\" must be a package name such as com.example.game, not '" +
                    info.identifier + "'");
  return info;
}

const std::string& Application::identifier() { return Engine::Current().app().identifier; }
const std::string& Application::version() { return Engine::Current().app().version; }
const std::string& Application::productName() { return Engine::Current().app().productName; }
int Application::targetFrameRate() { return Engine::Current().clock().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { Engine::Current().clock().targetFrameRate = fps; }
NetworkReachability Application::internetReachability() { return Engine::Current().network().Check(); }
RuntimePlatform Application::platform() { return Engine::Current().platform(); }


float Time::deltaTime() { return Engine::Current().clock().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime; }
double Time::time() { return Engine::Current().clock().time; }
double Time::realtimeSinceStartup() { return Engine::Current().clock().realtime; }
float Time::timeScale() { return Engine::Current().clock().timeScale; }
// A negative scale becomes 0, which stops scaled time instead of running it backwards.
void Time::SetTimeScale(float scale) { Engine::Current().clock().timeScale = std::max(scale, 0.0f); }
float Time::fixedDeltaTime() { return Engine::Current().clock().fixedDeltaTime; }
long long Time::frameCount() { return Engine::Current().clock().frame; }

Vec2 Input::mousePosition() { return Engine::Current().pointerPosition(); }

int Screen::width() { return Engine::Current().screenWidth(); }
int Screen::height() { return Engine::Current().screenHeight(); }

void Random::InitState(std::uint32_t seed) { Engine::Current().random().seed(seed); }
// The distribution includes both its ends, hence the - 1: Range(0, 3) gives 0, 1 or 2. It also
// requires its lower end not to exceed its upper one, which the early return ensures; that return
// draws nothing, so the sequence from a given seed does not advance.
int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
  return pick(Engine::Current().random());
}
float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> pick(minInclusive, maxInclusive);
  return pick(Engine::Current().random());
}

}  // namespace marble::engine
