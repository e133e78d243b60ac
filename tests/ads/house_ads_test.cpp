// The desktop's house ads over the shipped game: cards and the banner under the kept ads object,
// the countdown, the close button, and the SDK's answers around them.
#include "platform/house_ads.h"

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "core/root_manager.h"
#include "tests/support/game_scene_fixture.h"

namespace marble {
namespace {

using engine::AdFormat;
using engine::AdsService;
using engine::HouseAdPresenter;

class HouseAdsTest : public testing::GameSceneFixture {
 protected:
  void Open() {
    StartGame();
    presenter = std::make_unique<HouseAdPresenter>(sdk());
    sdk().Install(presenter.get());
    OpenGame();
    Seconds(2);  // the SDK starts and the first ads load
  }
  void TearDown() override {
    if (game) sdk().Install(nullptr);
    StopGame();
  }
  AdsService& sdk() const { return game->Service<AdsService>(); }
  AdsManager& ads() const { return *AdsManager::Instance; }
  engine::HouseAdCard* card() const { return presenter->card(); }
  int answers(const std::string& what) const {
    int n = 0;
    for (const auto& e : trace.Of("ads")) n += e.contains("answer") && e["answer"] == what;
    return n;
  }
  std::string countdown() const {
    return card()->gameObject().transform().Find("Card/Countdown")->gameObject().GetComponent<engine::RichTextLabel>()->text();
  }
  void Tap(engine::Button& button) {
    const engine::Vec2 at = button.CenterOnScreen();
    game->PointerDown(at);
    game->PointerUp(at);
    Frames(1);
  }

  std::unique_ptr<HouseAdPresenter> presenter;
};

TEST_F(HouseAdsTest, AnInterstitialCardCountsDownThenOffersItsCloseButton) {
  Open();
  RootManager::Instance->isCapInter = true;
  ads().showIntertital();
  Frames(1);
  ASSERT_TRUE(card());
  engine::GameObject& onScreen = card()->gameObject();
  EXPECT_EQ(onScreen.parent(), &ads().gameObject()) << "the card lies under the kept ads object";
  EXPECT_EQ(onScreen.scene(), &game->keptScene());
  EXPECT_EQ(countdown(), "You can close this ad in 5 s");
  EXPECT_FALSE(card()->closeButton()->gameObject().activeSelf());
  EXPECT_EQ(sdk().OfferedClose(), nullptr);
  // A tap on the game beneath lands on the card's shade.
  engine::Button& settings = Get<engine::Button>("Canvas/PanelGamePlay/BtnSetting");
  Tap(settings);
  EXPECT_FALSE(shown("Canvas/PanelSetting"));

  Seconds(4.1);
  EXPECT_EQ(countdown(), "You can close this ad in 1 s");
  card()->Close();  // not yet
  EXPECT_TRUE(sdk().IsShowing());
  Seconds(1);
  ASSERT_NE(sdk().OfferedClose(), nullptr);
  EXPECT_TRUE(card()->closeButton()->gameObject().activeSelf());
  EXPECT_EQ(answers("closed"), 0) << "the player closes it, not the clock";
  Seconds(3);
  EXPECT_TRUE(sdk().IsShowing());

  Tap(*sdk().OfferedClose());
  EXPECT_FALSE(sdk().IsShowing());
  EXPECT_EQ(answers("closed"), 1);
  EXPECT_EQ(answers("hidden"), 0) << "a frame after the focus is back";
  Frames(1);
  EXPECT_EQ(answers("hidden"), 1);
  EXPECT_FALSE(presenter->card()) << "the card has gone";
}

// A rewarded card may be closed at once, for nothing; watched through, it pays at the countdown's
// end and says so.
TEST_F(HouseAdsTest, ARewardedCardSaysWhenTheRewardComesAndPaysOnlyIfWatched) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    Open();
    std::vector<bool> results;
    ads().ShowVideoReward([&](bool r) { results.push_back(r); });
    Frames(1);
    ASSERT_TRUE(card());
    EXPECT_EQ(countdown(), "Reward in 5 s (close now and there is none)");
    EXPECT_TRUE(card()->closeButton()->gameObject().activeSelf()) << "a rewarded ad may be left at any time";
    if (watched) {
      Seconds(5.1);
      EXPECT_EQ(answers("reward"), 1);
      EXPECT_EQ(countdown(), "Reward earned: close the ad to collect it");
    } else {
      Seconds(2);
    }
    Tap(*card()->closeButton());
    Frames(2);
    EXPECT_EQ(results, watched ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_FALSE(sdk().IsShowing());
    EXPECT_TRUE(RootManager::Instance->isShowAoA);
  }
}

// The banner lies along the bottom edge, in the room a screen taller than the levels' 3:4 has
// below them, under the kept ads object; on a 3:4 screen there is none and the strip is left out.
// It comes and goes with the game's calls, and each showing takes the next ad.
TEST_F(HouseAdsTest, TheBannerStripSitsOnTheBottomEdgeWhereThereIsRoomBelowTheLevel) {
  Open();
  EXPECT_FALSE(presenter->banner()) << "nothing is drawn before the game asks";
  ads().showBanner();  // as the gameplay panel does at its start, once the SDK is up
  engine::GameObject* banner = presenter->banner();
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->parent(), &ads().gameObject());
  EXPECT_TRUE(banner->activeSelf());
  const auto& placer = Get<engine::HouseAdBanner>("AdsManager/HouseAdBanner");
  const engine::GameObject& strip = ObjectAt("AdsManager/HouseAdBanner/Strip");
  struct Case {
    int width, height;
    bool room;
  };
  for (const Case& c : {Case{1080, 1920, true}, Case{900, 2100, true}, Case{460, 1000, true}, Case{1536, 2048, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    game->SetScreenSize(c.width, c.height);
    Frames(1);
    EXPECT_EQ(placer.stripShown(), c.room);
    if (!c.room) continue;
    const engine::Canvas& canvas = *engine::CanvasOf(strip);
    const float bottom = canvas.CanvasToScreen({0, strip.transform().localPosition().y - placer.height / 2}).y;
    EXPECT_NEAR(bottom, 0, 0.5);
  }
  game->SetScreenSize(1080, 1920);
  Frames(1);
  const std::string first = Get<engine::RichTextLabel>("AdsManager/HouseAdBanner/Strip/Title").text();
  EXPECT_FALSE(first.empty());
  sdk().HideBanner(ads().Max_banner);
  EXPECT_FALSE(banner->activeSelf());
  sdk().ShowBanner(ads().Max_banner);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_NE(Get<engine::RichTextLabel>("AdsManager/HouseAdBanner/Strip/Title").text(), first);
}

}  // namespace
}  // namespace marble
