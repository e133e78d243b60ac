/*
 * Plays an ad SDK from a script, keeping a small state machine per format and unit: Load takes a
 * unit from Empty to Loading and, once the latency is over, to Ready or back to Empty. Show spends
 * a Ready unit, takes focus from the game and hands a card to the backend. The backend reports
 * through the callbacks of an AdPresentation, and the closing one leads to Finished, which resumes
 * the game. Load and show results are settled during the call, while their handlers run from work
 * queued with After.
 */
#include "platform/ads.h"

#include "platform/engine.h"
#include "platform/engine/json.h"

namespace marble::engine {

namespace {

// The position is the AdFormat value, and AdFormatFromName casts it back, so the order must stay
// that of the enum.
constexpr std::array<const char*, kAdFormats> kNames{"banner", "inter", "rewarded", "appOpen"};

void TraceAds(const char* kind, const char* what, AdFormat format, const std::string& unit, nlohmann::json more = {}) {
  if (!Trace::Enabled()) return;
  // The default argument is a JSON null, not an object, so it is swapped for an empty object
  // before keys are added.
  nlohmann::json fields = more.is_object() ? std::move(more) : nlohmann::json::object();
  fields[kind] = what;
  fields["format"] = AdFormatName(format);
  if (!unit.empty()) fields["unit"] = unit;
  Trace::Emit("ads", fields);
}
void Call(const char* what, AdFormat format, const std::string& unit, nlohmann::json more = {}) {
  TraceAds("call", what, format, unit, std::move(more));
}
void Answer(const char* what, AdFormat format, const std::string& unit, nlohmann::json more = {}) {
  TraceAds("answer", what, format, unit, std::move(more));
}

bool Online() { return Engine::Current().network().Check() != NetworkReachability::NotReachable; }

// The headless player: watches each card for the script's while and closes it.
class HeadlessPresenter final : public AdsBackend {
 public:
  explicit HeadlessPresenter(AdsService& service) : service_(service) {}
  void Present(const AdCard& card, AdPresentation presentation) override {
    const AdsScript& script = service_.script();
    auto shared = std::make_shared<AdPresentation>(std::move(presentation));
    // With a countdown of 5 and closeAfter 0.5, an early close comes at 0.5 s and countdownEnded
    // is not called. A closeAfter of 7 is no longer early, so the card is watched through and
    // closed at 5 + 7 = 12 s.
    if (script.watch == AdWatch::CloseEarly && script.closeAfter < card.countdownSeconds) {
      service_.After(script.closeAfter, [shared] { shared->closed(); });
      return;
    }
    service_.After(card.countdownSeconds, [shared] { shared->countdownEnded(); });
    service_.After(card.countdownSeconds + script.closeAfter, [shared] { shared->closed(); });
  }
  void SetBannerShown(bool) override {}

 private:
  AdsService& service_;
};

template <class... Args, class Handler>
void Deliver(const Handler& handler, Args&&... args) {
  // Calling an empty std::function throws, so handlers the game left unset are skipped here.
  if (handler) handler(std::forward<Args>(args)...);
}

}  // namespace

const char* AdFormatName(AdFormat format) { return kNames[static_cast<std::size_t>(format)]; }

// On an unknown name `format` keeps the value it had.
bool AdFormatFromName(const std::string& name, AdFormat& format) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) {
      format = static_cast<AdFormat>(i);
      return true;
    }
  return false;
}

// The presenter gets the service before the service's own members exist, so its constructor may
// store the reference but not use it.
AdsService::AdsService() : PlatformService(std::make_unique<HeadlessPresenter>(*this)) {}
AdsService::~AdsService() = default;

AdsService& AdsService::Current() { return Engine::Current().Service<AdsService>(); }

void AdsService::SetSdkKey(std::string key) { sdkKey_ = std::move(key); }

void AdsService::Initialize(std::function<void()> initialized) {
  Call("init", AdFormat::Banner, "", {{"key", sdkKey_.empty() ? "(none)" : "(set)"}});
  // The callback of a repeated call is dropped, not queued behind the first.
  if (initializing_ || initialized_) return;  // the SDK says it is initialised once
  initializing_ = true;
  After(script_.initSeconds, [this, initialized = std::move(initialized)] {
    initialized_ = true;
    Answer("initialized", AdFormat::Banner, "");
    Deliver(initialized);
  });
}

void AdsService::Load(AdFormat format, const std::string& unit) {
  // A unit seen for the first time is inserted here as Empty, the enum's zero value.
  UnitState& now = state(format, unit);
  // App-open ads come from an SDK of their own, which needs no initialising.
  const bool unready = !initialized_ && format != AdFormat::AppOpen;
  if (unready || now != UnitState::Empty) {
    Call("load", format, unit,
         {{"ignored", unready ? "not initialised" : now == UnitState::Loading ? "in flight" : "ready"}});
    return;
  }
  Call("load", format, unit);
  now = UnitState::Loading;
  AdFormatScript& rules = script_.of(format);
  // The order matters: an offline load does not use up a scripted failure. With failures = 2, the
  // next two online loads fail with failureCode and the third is decided by the fill.
  int code = 0;
  if (!Online()) {
    code = AdErrorCode::NoNetwork;
  } else if (rules.failures > 0) {
    --rules.failures;
    code = rules.failureCode;
  } else {
    const auto unitFill = script_.unitFill.find(unit);
    if (!(unitFill != script_.unitFill.end() ? unitFill->second : rules.fill)) code = AdErrorCode::NoFill;
  }
  // The unit is captured by value because the caller's string may be gone when this runs.
  After(rules.latency, [this, format, unit, code] {
    UnitState& later = state(format, unit);
    if (later != UnitState::Loading) return;
    AdEvents& handlers = Events(format);
    if (code != 0) {
      // The state changes before the handler is called, so a loadFailed handler can call Load
      // again without being ignored as in flight.
      later = UnitState::Empty;
      Answer("loadFailed", format, unit, {{"code", code}});
      Deliver(handlers.loadFailed, unit, code);
      return;
    }
    later = UnitState::Ready;
    Answer("loaded", format, unit);
    Deliver(handlers.loaded, unit);
  });
}

bool AdsService::IsReady(AdFormat format, const std::string& unit) const {
  const auto& units = units_[static_cast<std::size_t>(format)];
  const auto found = units.find(unit);
  return found != units.end() && found->second == UnitState::Ready;
}

void AdsService::Show(AdFormat format, const std::string& unit) {
  Call("show", format, unit);
  AdFormatScript& rules = script_.of(format);
  int code = 0;
  // A refusal here leaves a Ready ad in place and uses up no scripted display failure.
  if (showing_ || !IsReady(format, unit))
    code = AdErrorCode::NotReady;
  else if (rules.displayFailures > 0) {
    --rules.displayFailures;
    code = rules.displayCode;
    state(format, unit) = UnitState::Empty;  // a failed display uses the ad up
  }
  if (code != 0) {
    After(0, [this, format, unit, code] {
      Answer("displayFailed", format, unit, {{"code", code}});
      Deliver(Events(format).displayFailed, unit, code);
    });
    return;
  }
  // Emptied at the start of the show, so the game can load the next ad while this one is on
  // screen.
  state(format, unit) = UnitState::Empty;
  showing_ = true;
  Engine& engine = Engine::Current();
  engine.SetFocus(false);
  engine.SetPause(true);
  After(0, [this, format, unit] {
    Answer("displayed", format, unit);
    Deliver(Events(format).displayed, unit);
  });
  // Shared by both callbacks, so that closing knows whether the countdown already paid the reward.
  auto paid = std::make_shared<bool>(false);
  AdPresentation presentation;
  presentation.countdownEnded = [this, format, unit, paid] {
    if (format != AdFormat::Rewarded || script_.rewardAfterClose) return;
    *paid = true;
    Answer("reward", format, unit);
    Deliver(Events(format).rewardReceived, unit);
  };
  presentation.closed = [this, format, unit, paid] {
    Finished(format, unit, format == AdFormat::Rewarded, *paid);
  };
  backend().Present({format, unit, rules.countdown}, std::move(presentation));
}

void AdsService::Finished(AdFormat format, const std::string& unit, bool rewarded, bool paid) {
  Engine& engine = Engine::Current();
  // Cleared before the hidden handler runs, so that handler can show another ready ad.
  showing_ = false;
  engine.SetPause(false);
  engine.SetFocus(true);
  Answer("closed", format, unit);
  // As on a phone, the game hears "hidden" a frame after it has its focus back.
  After(1e-6, [this, format, unit] {
    Answer("hidden", format, unit);
    Deliver(Events(format).hidden, unit);
  });
  if (!rewarded || paid || !script_.rewardAfterClose) return;
  // The same 1e-6 is added so the reward does not come due before "hidden": with rewardDelay 2
  // they are due at 2.000001 s and 0.000001 s.
  After(script_.rewardDelay + 1e-6, [this, format, unit] {
    Answer("reward", format, unit, {{"late", true}});
    Deliver(Events(format).rewardReceived, unit);
  });
}

void AdsService::CreateBanner(const std::string& unit) {
  Call("createBanner", AdFormat::Banner, unit);
  // One banner unit is remembered at a time, even if Load ignores the request; show and hide calls
  // for other units are traced and then dropped.
  bannerUnit_ = unit;
  Load(AdFormat::Banner, unit);
}

void AdsService::ShowBanner(const std::string& unit) {
  Call("showBanner", AdFormat::Banner, unit);
  if (unit != bannerUnit_) return;
  bannerShown_ = true;
  backend().SetBannerShown(true);
}

void AdsService::HideBanner(const std::string& unit) {
  Call("hideBanner", AdFormat::Banner, unit);
  if (unit != bannerUnit_) return;
  bannerShown_ = false;
  backend().SetBannerShown(false);
}

}  // namespace marble::engine
