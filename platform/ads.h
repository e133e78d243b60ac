#pragma once
// The ad mediation SDK: one SDK key, then ad units of four formats (a banner, interstitials,
// rewarded videos and app-open ads). The game registers its handlers per format, initialises the
// SDK (the answer comes after a while), loads an ad per unit (each load takes the format's
// latency and may fail with a code: always while the network is off, and whenever scripted),
// asks whether one is ready and shows it. A load while one is in flight for the unit, or while
// its ad is ready, is ignored.
//
// Showing a full-screen ad hands it to the presenter, the backend: it takes the game's focus and
// pauses it, as on a phone. A rewarded ad pays its reward when its countdown ends; closed before
// that it pays nothing. On close the game is resumed and gets its focus back, and "hidden"
// arrives one frame later.
//
// A platform service (platform/engine/service.h). Every event reaches the game on the main
// thread. The headless presenter watches each ad for a scripted while (the runner scripts it,
// docs/sim.md); the desktop one draws a house ad over the window.
//
// Trace: "ads" with "call" (what the game asked: init, load, show, banner, ...) or "answer"
// (what the SDK answered: initialized, loaded, loadFailed, ...), with "format", "unit", "code".

#include <array>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/due_work.h"
#include "platform/engine/game_object.h"
#include "platform/engine/service.h"

namespace marble::engine {

enum class AdFormat { Banner = 0, Interstitial, Rewarded, AppOpen };
constexpr int kAdFormats = 4;
const char* AdFormatName(AdFormat format);  // "banner", "inter", "rewarded", "appOpen"
// nullptr-free lookup of a name as the runner writes it; false when unknown.
bool AdFormatFromName(const std::string& name, AdFormat& format);

// The SDK's error codes.
namespace AdErrorCode {
constexpr int NoFill = 204;
constexpr int NoNetwork = -1009;
constexpr int NotReady = -24;
constexpr int DisplayFailed = -23;
}  // namespace AdErrorCode

// The game's handlers for one format; any may be empty.
struct AdEvents {
  std::function<void(const std::string& unit)> loaded;
  std::function<void(const std::string& unit, int code)> loadFailed;
  std::function<void(const std::string& unit, int code)> displayFailed;
  std::function<void(const std::string& unit)> displayed;
  std::function<void(const std::string& unit)> clicked;
  std::function<void(const std::string& unit)> hidden;
  std::function<void(const std::string& unit)> rewardReceived;
  std::function<void(const std::string& unit)> revenuePaid;
};

// One full-screen ad on the presenter.
struct AdCard {
  AdFormat format = AdFormat::Interstitial;
  std::string unit;
  double countdownSeconds = 5;  // until the close button (and, for a rewarded ad, the reward)
};

// What a presenter tells the service about the ad it shows; each is called once, on the main thread.
struct AdPresentation {
  std::function<void()> countdownEnded;  // the countdown ran out: a rewarded ad pays now
  std::function<void()> closed;          // the player closed the ad
};

class Button;

class AdsBackend {
 public:
  virtual ~AdsBackend() = default;
  // Shows the card until the player closes it.
  virtual void Present(const AdCard& card, AdPresentation presentation) = 0;
  // The banner strip at the bottom of the screen.
  virtual void SetBannerShown(bool shown) = 0;
  // The close button of the card on screen once the player may press it; nullptr until then, and
  // for a presenter that closes its cards itself.
  virtual Button* CloseOffered() { return nullptr; }
};

// How one format's loads and shows go, as the runner scripts them.
struct AdFormatScript {
  bool fill = true;           // false: every load fails with NoFill
  double latency = 0.5;       // seconds a load takes
  int failures = 0;           // the next `failures` loads fail with `failureCode`
  int failureCode = AdErrorCode::NoFill;
  int displayFailures = 0;    // the next `displayFailures` shows fail with `displayCode`
  int displayCode = AdErrorCode::DisplayFailed;
  double countdown = 5;       // seconds on the card before it may be closed
};

// How the headless player treats a full-screen ad.
enum class AdWatch { ToTheEnd, CloseEarly };

struct AdsScript {
  double initSeconds = 1;
  std::array<AdFormatScript, kAdFormats> formats{};
  std::map<std::string, bool> unitFill;  // per unit, over the format's fill (app-open units)
  AdWatch watch = AdWatch::ToTheEnd;
  double closeAfter = 0.5;        // seconds after the countdown (to the end) or from the start (early)
  bool rewardAfterClose = false;  // the reward event arrives after the close, not at the countdown
  double rewardDelay = 0;         // with rewardAfterClose: seconds after "hidden"
  AdFormatScript& of(AdFormat format) { return formats[static_cast<std::size_t>(format)]; }
};

class AdsService : public PlatformService<AdsBackend> {
 public:
  static AdsService& Current();
  AdsService();
  ~AdsService() override;

  AdsScript& script() { return script_; }

  // ---- the game's calls, on the main thread ---------------------------------------------------
  void SetSdkKey(std::string key);
  // `initialized` is called once, after the script's while.
  void Initialize(std::function<void()> initialized);
  bool IsInitialized() const { return initialized_; }
  AdEvents& Events(AdFormat format) { return events_[static_cast<std::size_t>(format)]; }

  void Load(AdFormat format, const std::string& unit);
  bool IsReady(AdFormat format, const std::string& unit) const;
  void Show(AdFormat format, const std::string& unit);
  bool IsShowing() const { return showing_; }
  // What a player would press to close the ad on screen, when the presenter offers it now.
  Button* OfferedClose() { return showing_ ? backend().CloseOffered() : nullptr; }

  void CreateBanner(const std::string& unit);  // loads it, not shown yet
  void ShowBanner(const std::string& unit);
  void HideBanner(const std::string& unit);
  bool IsBannerShown() const { return bannerShown_; }

  // Where a presenter that draws inside the game's own window puts its cards and banner: the
  // object the game keeps its ads on. A phone's SDK draws in a window of its own and needs none.
  void SetOverlayParent(Ref<GameObject> parent) { overlayParent_ = std::move(parent); }
  const Ref<GameObject>& overlayParent() const { return overlayParent_; }

  // Runs `work` on the main thread `seconds` of real time from now.
  void After(double seconds, std::function<void()> work) { due_.After(seconds, std::move(work)); }

 private:
  enum class UnitState { Empty, Loading, Ready };
  UnitState& state(AdFormat format, const std::string& unit) {
    return units_[static_cast<std::size_t>(format)][unit];
  }
  void Finished(AdFormat format, const std::string& unit, bool rewarded, bool paid);

  AdsScript script_;
  std::array<AdEvents, kAdFormats> events_;
  std::array<std::map<std::string, UnitState>, kAdFormats> units_;
  std::string sdkKey_, bannerUnit_;
  Ref<GameObject> overlayParent_;
  bool initializing_ = false, initialized_ = false, showing_ = false, bannerShown_ = false;
  DueWork due_;
};

}  // namespace marble::engine
