#pragma once
// House ads: the ads the desktop shows, our own pictures of this game and of other imaginary
// games, each clearly marked "Ad". The presenter draws them with the engine's own interface, under
// the object the game keeps its ads on (AdsService::SetOverlayParent), so they outlive every level
// scene and lie over all of it:
//   - a full-screen card (data/ads/house_card.json) with a countdown; an interstitial offers its
//     close button once the countdown has run out, a rewarded card offers it at once and says
//     when the reward comes (closed before that, it pays nothing);
//   - a banner strip (data/ads/house_banner.json) along the bottom of the screen.
// What the ads show comes from data/ads/house_ads.json, taken in turn.
//
// The service around it keeps the SDK's behaviour (latency, failures, focus and pause, "hidden" a
// frame after the close); this only shows and times what it is handed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/rich_text.h"

namespace marble::engine {

// One house ad: a game of ours, real or imaginary.
struct HouseAd {
  static void Reflect(Reflector<HouseAd>& r);
  std::string title;    // the game's name
  std::string tagline;  // one line about it
  std::string picture;  // its sprite ("sprites/ads/moon_bakery")
  Color tint{1, 1, 1, 1};  // the card's colour
};

struct HouseAdList {
  static void Reflect(Reflector<HouseAdList>& r);
  std::vector<HouseAd> ads;
};

// The full-screen card on screen: counts down in real time, then tells the presenter.
class HouseAdCard : public Component {
 public:
  static void Reflect(Reflector<HouseAdCard>& r);

  void Show(const HouseAd& ad, const AdCard& card, AdPresentation presentation);
  // The close button: an interstitial closes only once its countdown has run out.
  void Close();
  bool countdownOver() const { return over_; }
  Button* closeButton() const { return btnClose.get(); }

 protected:
  void Update() override;

 private:
  void ShowRemaining();

  Ref<Image> picture, panel;
  Ref<RichTextLabel> title, tagline, countdown;
  Ref<Button> btnClose;
  AdFormat format_ = AdFormat::Interstitial;
  double seconds_ = 5, elapsed_ = 0;
  bool over_ = false, closed_ = false;
  AdPresentation presentation_;
};

// The banner: one house ad on a strip along the bottom edge of whatever screen there is. The
// levels are laid out to fill a 3:4 screen, and a taller one shows more of the scene above and
// below them; the strip takes that room below, so it never covers a piece. Where the room is
// less than the strip (a screen near 3:4), the strip is not drawn.
class HouseAdBanner : public Component {
 public:
  static void Reflect(Reflector<HouseAdBanner>& r);
  void ShowAd(const HouseAd& ad);
  bool stripShown() const { return strip && strip->activeSelf(); }
  float height = 150;  // canvas units

 protected:
  void OnEnable() override { Place(); }
  void Update() override { Place(); }

 private:
  void Place();
  Ref<GameObject> strip;
  Ref<Image> picture;
  Ref<RichTextLabel> title, tagline;
};

class HouseAdPresenter final : public AdsBackend {
 public:
  explicit HouseAdPresenter(AdsService& service) : service_(service) {}
  ~HouseAdPresenter() override;

  void Present(const AdCard& card, AdPresentation presentation) override;
  void SetBannerShown(bool shown) override;
  Button* CloseOffered() override;

  // The card on screen, if any (for tests and the autoplay driver).
  HouseAdCard* card() const { return card_.get(); }
  GameObject* banner() const { return banner_.get(); }

 private:
  const HouseAd& NextAd();
  Transform* Parent();

  AdsService& service_;
  Ref<HouseAdCard> card_;
  Ref<GameObject> banner_, ownRoot_;
  std::size_t next_ = 0;
};

}  // namespace marble::engine
