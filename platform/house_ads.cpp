/*
 * Shows house ads as a full-screen card or a bottom banner, both filled from one list through one
 * running counter, so the two take turns in the same rotation. Present builds a new card from its
 * template, fills it and hands it the callbacks; from then on the card runs itself, counting down
 * in Update, reporting the end of the countdown once, and reporting the close from Close. The
 * banner is built at the first request and afterwards switched on and off, while its strip is
 * placed again every frame to follow the screen.
 */
#include "platform/house_ads.h"

#include <cmath>
#include <utility>

namespace marble::engine {

namespace {

constexpr const char* kCardTemplate = "ads/house_card";
constexpr const char* kBannerTemplate = "ads/house_banner";
constexpr const char* kAdList = "ads/house_ads";

// Whole seconds left, rounded up: a countdown shows 5 for its first second.
int SecondsLeft(double seconds) { return static_cast<int>(std::ceil(std::max(0.0, seconds) - 1e-9)); }

}  // namespace

void HouseAd::Reflect(Reflector<HouseAd>& r) {
  r.field("title", &HouseAd::title)
      .field("tagline", &HouseAd::tagline)
      .field("picture", &HouseAd::picture)
      .field("tint", &HouseAd::tint);
}

void HouseAdList::Reflect(Reflector<HouseAdList>& r) { r.field("ads", &HouseAdList::ads); }

// ---- the card ---------------------------------------------------------------------------------

void HouseAdCard::Reflect(Reflector<HouseAdCard>& r) {
  r.field("picture", &HouseAdCard::picture)
      .field("panel", &HouseAdCard::panel)
      .field("title", &HouseAdCard::title)
      .field("tagline", &HouseAdCard::tagline)
      .field("countdown", &HouseAdCard::countdown)
      .field("btnClose", &HouseAdCard::btnClose)
      .method("Close", &HouseAdCard::Close);
}

// A card serves one showing: elapsed_, over_ and closed_ are not reset here, and Present makes a
// new card each time. The format must be stored before the close button and the countdown text are
// set, since both depend on it.
void HouseAdCard::Show(const HouseAd& ad, const AdCard& card, AdPresentation presentation) {
  format_ = card.format;
  seconds_ = card.countdownSeconds;
  presentation_ = std::move(presentation);
  if (picture) picture->SetSprite(ad.picture);
  if (panel) panel->color = ad.tint;
  if (title) title->SetText(ad.title);
  if (tagline) tagline->SetText(ad.tagline);
  // A rewarded ad may be left at any time, for nothing; an interstitial only once it has run.
  if (btnClose) btnClose->gameObject().SetActive(format_ == AdFormat::Rewarded);
  // Writes the first countdown text now, so the label does not keep the template's text until the
  // first Update.
  ShowRemaining();
}

void HouseAdCard::Update() {
  if (over_ || closed_) return;
  // Unscaled time keeps the countdown running when the game slows or stops its own clock.
  elapsed_ += Time::unscaledDeltaTime();
  // The small slack matches the one in SecondsLeft. With 5 seconds to run and frame times summing
  // to 4.9999999999, the card is over now; without it, it would spend one more frame saying 0 s.
  if (elapsed_ + 1e-9 < seconds_) {
    ShowRemaining();
    return;
  }
  // Set before the rest: ShowRemaining picks its final text by it, Close lets an interstitial go
  // by it, and the early return above keeps countdownEnded from being called a second time.
  over_ = true;
  if (btnClose) btnClose->gameObject().SetActive(true);
  ShowRemaining();
  if (presentation_.countdownEnded) presentation_.countdownEnded();
}

void HouseAdCard::ShowRemaining() {
  if (!countdown) return;
  const int left = SecondsLeft(seconds_ - elapsed_);
  if (format_ == AdFormat::Rewarded)
    countdown->SetText(over_ ? "Reward earned: close the ad to collect it"
                             : "Reward in " + std::to_string(left) + " s (close now and there is none)");
  else
    countdown->SetText(over_ ? "" : "You can close this ad in " + std::to_string(left) + " s");
}

void HouseAdCard::Close() {
  // A second press does nothing, and neither does a press on an interstitial still counting. A
  // rewarded card closed early gets through with over_ still false, and since closed_ then stops
  // Update, its countdownEnded is not called.
  if (closed_ || (format_ != AdFormat::Rewarded && !over_)) return;
  closed_ = true;
  // The callbacks move to a local first, so calling closed after Destroy does not depend on the
  // card's own members.
  AdPresentation presentation = std::move(presentation_);
  Destroy(gameObject());
  if (presentation.closed) presentation.closed();
}

// ---- the banner -------------------------------------------------------------------------------

void HouseAdBanner::Reflect(Reflector<HouseAdBanner>& r) {
  r.field("strip", &HouseAdBanner::strip)
      .field("picture", &HouseAdBanner::picture)
      .field("title", &HouseAdBanner::title)
      .field("tagline", &HouseAdBanner::tagline)
      .field("height", &HouseAdBanner::height);
}

void HouseAdBanner::ShowAd(const HouseAd& ad) {
  if (picture) picture->SetSprite(ad.picture);
  if (title) title->SetText(ad.title);
  if (tagline) tagline->SetText(ad.tagline);
}

void HouseAdBanner::Place() {
  const Canvas* canvas = CanvasOf(gameObject());
  if (!canvas || !strip) return;
  // The canvas has its origin in the middle of the screen, so the lower edge is negative and the
  // full height is twice its distance. Example: a bottom of -800 gives a height of 1600.
  const float bottom = canvas->ScreenToCanvas({0, 0}).y;
  const float screenHeight = -2 * bottom;
  const float levelHeight = canvas->referenceResolution.x * 4 / 3;  // the 3:4 screen the levels fill
  // Half of what the levels leave free lies below them. With a reference width of 900 the levels
  // take 1200: a screen 1600 high leaves 200 below, enough for a strip of 150, while one 1400 high
  // leaves 100 and hides it. The half unit forgives rounding, so 149.5 still counts as room for
  // 150.
  const bool room = (screenHeight - levelHeight) / 2 + 0.5f >= height;
  if (strip->activeSelf() != room) strip->SetActive(room);
  // Done for a hidden strip too, so it is already in place when the room comes back. The strip's
  // origin goes half its height above the lower edge.
  Vec3 at = strip->transform().localPosition();
  at.y = bottom + height / 2;
  strip->transform().SetLocalPosition(at);
}

// ---- the presenter ----------------------------------------------------------------------------

HouseAdPresenter::~HouseAdPresenter() = default;

const HouseAd& HouseAdPresenter::NextAd() {
  const auto list = Engine::Current().assets().Load<HouseAdList>(kAdList);
  // Must come before the remainder below, which would divide by zero on an empty list.
  if (list->ads.empty()) throw DataError(Engine::Current().assets().PathOf(kAdList).string() + ": the list has no ad");
  // The counter runs on and the remainder wraps it: with three ads, the counts 0, 1, 2, 3, 4 pick
  // ads 0, 1, 2, 0, 1.
  const HouseAd& ad = list->ads[next_ % list->ads.size()];
  ++next_;
  return ad;  // the database keeps the list
}

// The service is asked on each call, so a parent handed over later is used for the overlays made
// after that; those already made are not moved.
Transform* HouseAdPresenter::Parent() {
  if (const Ref<GameObject>& parent = service_.overlayParent()) return &parent->transform();
  // No object was handed over: the overlays get a kept root of their own.
  if (!ownRoot_) {
    GameObject& root = GameObject::Create("HouseAds");
    DontDestroyOnLoad(root);
    ownRoot_ = &root;
  }
  return &ownRoot_->transform();
}

void HouseAdPresenter::Present(const AdCard& card, AdPresentation presentation) {
  Engine& engine = Engine::Current();
  const auto prefab = engine.assets().Load<Prefab>(kCardTemplate);
  GameObject& made = engine.Instantiate(prefab->root(), Parent());
  HouseAdCard* shown = made.GetComponent<HouseAdCard>();
  // Checked before NextAd is called, so a template without the component does not use up a turn in
  // the list.
  if (!shown) throw DataError(engine.assets().PathOf(kCardTemplate).string() + ": the card has no HouseAdCard");
  card_ = shown;
  shown->Show(NextAd(), card, std::move(presentation));
}

void HouseAdPresenter::SetBannerShown(bool shown) {
  Engine& engine = Engine::Current();
  if (shown && !banner_) {
    const auto prefab = engine.assets().Load<Prefab>(kBannerTemplate);
    banner_ = &engine.Instantiate(prefab->root(), Parent());
    // Starts switched off so that the test below sees a hidden banner and gives it its first ad.
    banner_->SetActive(false);
  }
  if (!banner_) return;
  // A new ad is taken only when the banner goes from hidden to shown; asking again while it is up
  // keeps the present one.
  if (shown && !banner_->activeSelf())
    if (auto* strip = banner_->GetComponent<HouseAdBanner>()) strip->ShowAd(NextAd());
  banner_->SetActive(shown);
}

Button* HouseAdPresenter::CloseOffered() {
  // Null while the countdown runs, even for a rewarded card, whose button is already visible then.
  if (!card_ || !card_->countdownOver()) return nullptr;
  return card_->closeButton();
}

MARBLE_COMPONENT(HouseAdCard)
MARBLE_COMPONENT(HouseAdBanner)

}  // namespace marble::engine
