// The ads manager against the headless mediation SDK.
#include "ads/ads_manager.h"

#include <gtest/gtest.h>

#include "core/root_manager.h"
#include "platform/ads.h"
#include "tests/support/game_scene_fixture.h"

namespace marble {
namespace {

using engine::AdFormat;
using engine::AdsService;

// Drives the game's AdsManager through a scripted SDK. Tests set the script, let frames or seconds
// pass, and then judge by the answers, the traced ad events and the log lines.
class AdsManagerTest : public testing::GameSceneFixture {
 protected:
  // Opens the game at level 2 and waits for the SDK's start and first loads.
  void Open() {
    StartGame();
    // Stored before OpenGame, so that the game finds these levels when it opens.
    GameData::HighestQuizText = 2;
    GameData::HighestQuiz = 1;
    OpenGame();
    Seconds(2);
    ASSERT_TRUE(AdsManager::Instance);
  }
  AdsManager& ads() const { return *AdsManager::Instance; }
  AdsService& sdk() const { return game->Service<AdsService>(); }
  RootManager& root() const { return *RootManager::Instance; }
  bool overlay() const { return ObjectAt("AdsManager/AdsCanvas/LoadingAds").activeSelf(); }
  // The SDK's answers of one kind, in order.
  int events(const std::string& what, AdFormat format) const {
    int n = 0;
    for (const auto& e : trace.Of("ads"))
      n += e.contains("answer") && e["answer"] == what && e["format"] == engine::AdFormatName(format);
    return n;
  }
  int loads(AdFormat format) const {
    int n = 0;
    // Entries marked "ignored" are left out, so the count covers the load calls the SDK acted on.
    for (const auto& e : trace.Of("ads"))
      n += e.contains("call") && e["call"] == "load" && e["format"] == engine::AdFormatName(format) && !e.contains("ignored");
    return n;
  }
  int logged(const std::string& text) const {
    int n = 0;
    // Compares the whole line, so the trailing space in a text such as "STATE: 03 " counts.
    for (const auto& line : log.lines) n += line.text == text;
    return n;
  }
  // Asks for a video; the answers it gets.
  void Ask() {
    // Emptied for each request, so the list holds what arrived since the latest Ask, and an empty
    // list means neither true nor false came.
    answers.clear();
    ads().ShowVideoReward([this](bool r) { answers.push_back(r); });
  }
  std::vector<bool> answers;
};

TEST_F(AdsManagerTest, TheSdkStartsThenLoadsAnInterstitialAndARewardedAd) {
  Open();
  EXPECT_TRUE(sdk().IsInitialized());
  EXPECT_EQ(logged("MAX SDK initialized"), 1);
  EXPECT_TRUE(sdk().IsReady(AdFormat::Interstitial, ads().Max_Instertitial));
  EXPECT_TRUE(ads().isAvableVideo());
  EXPECT_EQ(logged("Rewarded ad loaded"), 1);
  EXPECT_EQ(logged("Banner ad loaded"), 1);
}

TEST_F(AdsManagerTest, AReadyVideoWatchedToTheEndPaysOnceAndGivesTheAppOpenAdBack) {
  Open();
  Ask();
  EXPECT_FALSE(overlay());
  // isShowAoA is down while the game's own ad is up and returns once the ad has closed, as checked
  // below.
  EXPECT_FALSE(root().isShowAoA);
  EXPECT_TRUE(sdk().IsShowing());
  Seconds(6);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(root().isShowAoA);
  EXPECT_EQ(events("hidden", AdFormat::Rewarded), 1);
  ASSERT_EQ(trace.Of("attribution").size(), 1u);
  EXPECT_EQ(trace.Of("attribution")[0]["name"], "af_rewarded");
}

TEST_F(AdsManagerTest, ClosedEarlyAVideoAnswersNothingAtAll) {
  Open();
  // Set after Open, when a video is already loaded; the script's watch settings take effect when
  // that video is shown.
  sdk().script().watch = engine::AdWatch::CloseEarly;
  sdk().script().closeAfter = 1;
  Ask();
  Seconds(8);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(root().isShowAoA);
}

// A reward after "hidden": within the frame the close follow-up waits it still pays; later, not.
TEST_F(AdsManagerTest, ARewardAfterTheCloseReachesTheCallerOnlyWithinAFrame) {
  for (const auto& [delay, paid] : {std::pair{0.0, true}, std::pair{0.05, false}}) {
    Open();
    sdk().script().rewardAfterClose = true;
    sdk().script().rewardDelay = delay;
    Ask();
    Seconds(8);
    EXPECT_EQ(answers, paid ? std::vector<bool>{true} : std::vector<bool>{}) << delay;
  }
}

TEST_F(AdsManagerTest, TheCountdownWithoutAVideoLastsTwoHundredAndFiftyOneFramesThenAnswersFalse) {
  Open();
  // Open has already loaded one video, so switching the fill off now affects the loads after it.
  // The first Ask uses that video up, and the second finds none and starts the countdown.
  sdk().script().of(AdFormat::Rewarded).fill = false;
  Ask();  // the ready video is shown; watch it through so that none is left
  Seconds(8);
  Ask();
  EXPECT_TRUE(overlay());
  EXPECT_TRUE(ads().waitingForVideo());
  // Pins the exact length: nothing has been answered after 250 frames, and the 251st brings false
  // and takes the overlay down.
  Frames(250);
  EXPECT_TRUE(answers.empty());
  Frames(1);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(overlay());
  EXPECT_EQ(logged("STATE: 03 "), 1);
  EXPECT_EQ(logged("TIMER_RUN : 5"), 1);
  // The first video's close had raised this flag again; the second request lowered it, and a
  // countdown that runs out doesn't raise it.
  EXPECT_FALSE(root().isShowAoA) << "no ad was dismissed";
}

TEST_F(AdsManagerTest, AVideoArrivingDuringTheCountdownIsShownAtOnce) {
  Open();
  // Slows the load that follows the first video's close. That load is under way by 5.6 s, so with
  // 2 s of latency it must end before 7.6 s, and the 2.1 s wait further down reaches 7.7 s.
  sdk().script().of(AdFormat::Rewarded).latency = 2;
  Ask();
  Seconds(5.6);  // watched and closed; the close follow-up's load is in flight
  ASSERT_EQ(answers, std::vector<bool>{true});
  Ask();
  EXPECT_TRUE(overlay());
  EXPECT_EQ(logged("SHOW VIDEO: 02 False"), 1);
  Seconds(2.1);
  EXPECT_EQ(logged("STATE: 01 "), 1);
  EXPECT_FALSE(overlay());
  Seconds(6);
  // The second Ask emptied the list, so this single true belongs to the video that arrived during
  // the countdown.
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(AdsManagerTest, TheCloseButtonStopsTheWaitAndLeavesTheCallbackPending) {
  Open();
  sdk().script().of(AdFormat::Rewarded).fill = false;
  Ask();
  Seconds(8);
  Ask();
  Get<engine::Button>("AdsManager/AdsCanvas/LoadingAds/BtnClose").Click();
  EXPECT_FALSE(overlay());
  EXPECT_FALSE(ads().waitingForVideo());
  EXPECT_EQ(logged("STATE: 05 False"), 1);
  // Time goes on after the click to show that the countdown has really ended and has not merely
  // been hidden: it would otherwise still answer false.
  Seconds(6);
  EXPECT_TRUE(answers.empty());
}

// The loading overlay lies over the whole game, on every screen shape: a tap on the game's buttons
// lands on it, and its own close button takes a tap wherever the game's buttons are placed.
TEST_F(AdsManagerTest, TheLoadingOverlayHoldsTheGameAndItsCloseButtonTakesATap) {
  for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{900, 2100}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Open();
    // Cleared after Open, so that the "XEMVIDEO" count below covers this screen shape alone.
    log.lines.clear();
    game->SetScreenSize(width, height);
    sdk().script().of(AdFormat::Rewarded).fill = false;
    Ask();
    Seconds(8);  // the ready video, watched
    Ask();
    ASSERT_TRUE(overlay());
    // Sends a real press and release at the button's centre on the screen, so whatever lies on top
    // there receives it. Button::Click would reach the button even under the overlay and prove
    // nothing.
    const auto tap = [&](const std::string& path) {
      const engine::Vec2 at = Get<engine::Button>(path).CenterOnScreen();
      game->PointerDown(at);
      game->PointerUp(at);
      Frames(1);
    };
    for (const char* beneath : {"Canvas/PanelGamePlay/BtnSetting", "Canvas/PanelGamePlay/BtnHint"}) tap(beneath);
    EXPECT_FALSE(shown("Canvas/PanelSetting"));
    // The two Ask calls account for both lines; a tap that got through to the hint button would
    // add a third.
    EXPECT_EQ(logged("XEMVIDEO"), 2) << "the hint button beneath took no tap";
    tap("AdsManager/AdsCanvas/LoadingAds/BtnClose");
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(ads().waitingForVideo());
  }
}

TEST_F(AdsManagerTest, OfflineOrSwitchedOffAVideoRequestShowsNothingAndNeverAnswers) {
  // Each pass spoils one condition after Open has made a video ready, so the silence can't come
  // from a lack of ads.
  for (const bool offline : {true, false}) {
    Open();
    if (offline)
      network->SetOnline(false);
    else
      root().isShowAds = false;
    Ask();
    Seconds(8);
    EXPECT_TRUE(answers.empty()) << offline;
    EXPECT_FALSE(overlay()) << offline;
    EXPECT_FALSE(sdk().IsShowing()) << offline;
  }
}

TEST_F(AdsManagerTest, InterstitialsFollowTheSwitchTheCappingAndTheReadiness) {
  Open();
  // Despite its name, true here means that the capping lets an interstitial through. Each step
  // closes a single gate, so a refusal can be pinned on it.
  root().isCapInter = false;
  ads().showIntertital();
  EXPECT_FALSE(sdk().IsShowing()) << "capped";
  root().isCapInter = true;
  root().isShowAds = false;
  ads().showIntertital();
  EXPECT_FALSE(sdk().IsShowing()) << "switched off";
  root().isShowAds = true;
  ads().showIntertital();
  EXPECT_TRUE(sdk().IsShowing());
  EXPECT_FALSE(root().isShowAoA);
  Seconds(6);
  EXPECT_EQ(events("hidden", AdFormat::Interstitial), 1);
  EXPECT_TRUE(root().isShowAoA);
  EXPECT_FALSE(root().isCapInter) << "a new capping period began";
  // Counted after the ad has closed, so the one extra load comes from the call that finds nothing
  // ready.
  const int before = loads(AdFormat::Interstitial);
  ads().showIntertital();  // none ready: a load, no ad
  EXPECT_FALSE(sdk().IsShowing());
  EXPECT_EQ(loads(AdFormat::Interstitial), before + 1);
}

// Fail, fail, success, fail: retries 1, 0, none, 1.
TEST_F(AdsManagerTest, AnInterstitialLoadFailureIsRetriedOncePerRun) {
  StartGame();
  AdsService& service = game->Service<AdsService>();
  // The first load starts as the game opens, so the failures must be scripted between StartGame
  // and OpenGame; that is why this test doesn't use Open.
  service.script().of(AdFormat::Interstitial).failures = 2;
  OpenGame();
  Seconds(4);
  EXPECT_EQ(loads(AdFormat::Interstitial), 2) << "the first load and one retry";
  // Both scripted failures are used up, and the second brought no further retry. The next load
  // needs an explicit LoadInter, whose success sets the count back to 0.
  EXPECT_EQ(ads().interstitialFailures(), 2);
  ads().LoadInter();
  Seconds(1);
  EXPECT_EQ(ads().interstitialFailures(), 0);
  root().isCapInter = true;
  ads().showIntertital();
  Seconds(5);
  service.script().of(AdFormat::Interstitial).failures = 1;
  ads().LoadInter();
  Seconds(2);
  // Two loads at the start, one from the first LoadInter, one from the second that fails, and its
  // retry make 5. Showing and closing the ad in between adds none.
  EXPECT_EQ(loads(AdFormat::Interstitial), 5) << "the failure after a success is retried";
  EXPECT_EQ(ads().interstitialFailures(), 0);
}

// Back in focus, a phone shows the banner again (offline: shown and taken down at once); the
// desktop leaves it as it is, and losing the focus changes nothing anywhere.
TEST_F(AdsManagerTest, TheBannerComesBackWithTheFocusOnAPhoneOnly) {
  struct Case {
    const char* what;
    engine::RuntimePlatform platform;
    bool online, adsOn;
    bool focusLine, shown;
  };
  // The focus line and the banner are separate expectations: a phone logs the line even when it is
  // offline or its ads are off, and only the banner then stays away.
  const Case cases[] = {
      {"phone", engine::RuntimePlatform::Android, true, true, true, true},
      {"phone offline", engine::RuntimePlatform::Android, false, true, true, false},
      {"phone, ads off", engine::RuntimePlatform::Android, true, false, true, false},
      {"desktop", engine::RuntimePlatform::LinuxPlayer, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    log.lines.clear();
    game->SetPlatform(c.platform);
    // Hidden beforehand, so a banner seen at the end can only have come from the return of the
    // focus.
    sdk().HideBanner(ads().Max_banner);
    network->SetOnline(c.online);
    root().isShowAds = c.adsOn;
    game->SetFocus(false);
    EXPECT_EQ(logged("FOCUS"), 0);
    EXPECT_FALSE(sdk().IsBannerShown());
    game->SetFocus(true);
    EXPECT_EQ(log.Has(engine::LogLevel::Error, "FOCUS"), c.focusLine);
    EXPECT_EQ(sdk().IsBannerShown(), c.shown);
  }
}

}  // namespace
}  // namespace marble
